#include <gtest/gtest.h>

#include <limits>

#include "engine/core/curve.h"

namespace tf {
namespace {

TEST(AnimationCurve, EmptyAndSingleKey) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0);
    AnimationCurve one;
    one.AddKey(Keyframe{2, 7, 5, -5});
    for (float t : {-100.0f, 0.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(one.Evaluate(t), 7) << t;
}

TEST(AnimationCurve, LinearFollowsTheLineAndClampsOutside) {
    AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 10);
    const std::pair<float, float> cases[] = {{-5, 2}, {1, 2}, {1.5f, 4}, {2, 6}, {2.75f, 9}, {3, 10}, {8, 10}};
    for (auto [t, expected] : cases) EXPECT_NEAR(line.Evaluate(t), expected, 1e-5f) << t;
    EXPECT_NEAR(AnimationCurve::Constant(0, 1, 4).Evaluate(0.3f), 4, 1e-6f);
}

TEST(AnimationCurve, EaseInOutStartsAndEndsFlat) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
    EXPECT_NEAR(ease.Evaluate(1), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3 at s = 0.25
    EXPECT_NEAR(ease.Evaluate(1.5f), 0.84375f, 1e-6f);
    EXPECT_LT(ease.Evaluate(0.01f), 1e-4f);
    EXPECT_GT(ease.Evaluate(1.99f), 1 - 1e-4f);
}

TEST(AnimationCurve, TangentsAreSlopesScaledByTheSegmentLength) {
    // A hump: leaves 0 rising at slope 1 and comes back to 0 falling at slope 1, over 2 time units.
    // At the middle, h10 = 1/8 and h11 = -1/8, each multiplied by slope * length.
    AnimationCurve hump;
    hump.AddKey(Keyframe{0, 0, 0, 1});
    hump.AddKey(Keyframe{2, 0, -1, 0});
    EXPECT_NEAR(hump.Evaluate(1), 0.5f, 1e-6f);
    // The slope at the start is the out tangent.
    EXPECT_NEAR((hump.Evaluate(1e-3f) - hump.Evaluate(0)) / 1e-3f, 1, 1e-2f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesDuplicates) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 5), 1);
    EXPECT_EQ(curve.AddKey(3, 30), 3);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
    ASSERT_EQ(curve.keys().size(), 4u);
    for (size_t i = 0; i < curve.keys().size(); ++i) {
        EXPECT_EQ(curve.keys()[i].time, static_cast<float>(i));
        EXPECT_EQ(curve.Evaluate(curve.keys()[i].time), curve.keys()[i].value);  // passes through every key
    }
    float between = curve.Evaluate(1.5f);
    EXPECT_GT(between, 5);
    EXPECT_LT(between, 20);
}

}  // namespace
}  // namespace tf
