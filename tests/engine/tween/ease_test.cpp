/*
 * Compares each easing curve with a table of known values, then checks its ends, its behaviour
 * outside 0 to 1 and its smoothness. Two helpers sample a curve finely to measure its highest
 * point and how often it passes its end value, which lets the last test judge amplitude and period
 * by their effect on the shape.
 */
#include "engine/tween/ease.h"
#include "engine/core/codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tf {
namespace {

// Two samples are needed because one may not tell curves apart: the InOut eases all give 0.5 at
// the half, and differ at the quarter. InQuad, for example, gives 0.25 * 0.25 = 0.0625 and 0.5 *
// 0.5 = 0.25.
struct EaseCase {
    Ease ease;
    float quarter;  // the eased value at t = 0.25
    float half;     // and at t = 0.5
};

// Values of the closed forms, worked out apart from the code.
const EaseCase kCases[] = {
    {Ease::Linear, 0.250000f, 0.500000f},      {Ease::InSine, 0.076120f, 0.292893f},
    {Ease::OutSine, 0.382683f, 0.707107f},     {Ease::InOutSine, 0.146447f, 0.500000f},
    {Ease::InQuad, 0.062500f, 0.250000f},      {Ease::OutQuad, 0.437500f, 0.750000f},
    {Ease::InOutQuad, 0.125000f, 0.500000f},   {Ease::InCubic, 0.015625f, 0.125000f},
    {Ease::OutCubic, 0.578125f, 0.875000f},    {Ease::InOutCubic, 0.062500f, 0.500000f},
    {Ease::InQuart, 0.003906f, 0.062500f},     {Ease::OutQuart, 0.683594f, 0.937500f},
    {Ease::InOutQuart, 0.031250f, 0.500000f},  {Ease::InQuint, 0.000977f, 0.031250f},
    {Ease::OutQuint, 0.762695f, 0.968750f},    {Ease::InOutQuint, 0.015625f, 0.500000f},
    {Ease::InExpo, 0.005524f, 0.031250f},      {Ease::OutExpo, 0.823223f, 0.968750f},
    {Ease::InOutExpo, 0.015625f, 0.500000f},   {Ease::InCirc, 0.031754f, 0.133975f},
    {Ease::OutCirc, 0.661438f, 0.866025f},     {Ease::InOutCirc, 0.066987f, 0.500000f},
    {Ease::InBack, -0.064137f, -0.087698f},    {Ease::OutBack, 0.817410f, 1.087697f},
    {Ease::InOutBack, -0.099682f, 0.500000f},  {Ease::InElastic, -0.005524f, -0.015625f},
    {Ease::OutElastic, 0.911612f, 1.015625f},  {Ease::InOutElastic, 0.011969f, 0.500000f},
    {Ease::InBounce, 0.027344f, 0.234375f},    {Ease::OutBounce, 0.472656f, 0.765625f},
    {Ease::InOutBounce, 0.117188f, 0.500000f},
};

TEST(Ease, EveryEaseRunsFromZeroToOneThroughItsKnownValuesWithoutJumps) {
    // Must come before the EnumName checks, which look for the registered names.
    RegisterEaseNames();
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(EnumName(c.ease)));
        EXPECT_FALSE(EnumName(c.ease).empty()) << "content cannot name it";
        // The ends are compared exactly, since a closed form may miss them. The InExpo values fit
        // 2^(10t - 10), which at 0 would still give about 0.001.
        EXPECT_EQ(Eased(c.ease, 0), 0);
        EXPECT_EQ(Eased(c.ease, 1), 1);
        EXPECT_NEAR(Eased(c.ease, 0.25f), c.quarter, 2e-5f);
        EXPECT_NEAR(Eased(c.ease, 0.5f), c.half, 2e-5f);
        // Out of range it holds the ends, and in range no step of a thousandth jumps far.
        EXPECT_EQ(Eased(c.ease, -0.5f), 0);
        EXPECT_EQ(Eased(c.ease, 1.5f), 1);
        float previous = 0, widest = 0;
        for (int i = 1; i <= 1000; ++i) {
            const float value = Eased(c.ease, static_cast<float>(i) / 1000);
            widest = std::max(widest, std::abs(value - previous));
            previous = value;
        }
        // The bound leaves room for steep but continuous curves: the first step of OutCirc is
        // sqrt(1 - 0.999 * 0.999), about 0.045. A real break in a curve would exceed it.
        EXPECT_LT(widest, 0.06f);
    }
    // The count relies on the enumerators running from 0 with InOutBounce as the last.
    EXPECT_EQ(std::size(kCases), static_cast<std::size_t>(Ease::InOutBounce) + 1)
        << "an ease is missing from the table";
}

// Returns the highest of 1001 samples, both ends included. A curve that ends at 1 peaks at 1 or
// more, so whatever lies above 1 is its overshoot.
float Peak(Ease ease, float amplitude, float period = 0) {
    float peak = -1e9f;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Eased(ease, static_cast<float>(i) / 1000, amplitude, period));
    return peak;
}

int CrossingsOfTheEnd(Ease ease, float amplitude, float period) {
    int crossings = 0;
    float previous = Eased(ease, 0.001f, amplitude, period) - 1;
    // Both ends are left out: at t = 1 the difference is exactly 0, which counts as "not above"
    // and could add a false crossing.
    for (int i = 2; i < 1000; ++i) {
        const float value = Eased(ease, static_cast<float>(i) / 1000, amplitude, period) - 1;
        if ((value > 0) != (previous > 0)) ++crossings;
        previous = value;
    }
    return crossings;
}

TEST(Ease, AmplitudeSetsTheOvershootOfBackAndElasticAndPeriodTheirSwing) {
    // Back: the default (amplitude 0) overshoots by about a tenth, larger amplitudes further.
    EXPECT_NEAR(Peak(Ease::OutBack, 0), 1.1f, 0.01f);
    EXPECT_GT(Peak(Ease::OutBack, 3), Peak(Ease::OutBack, 0) + 0.1f);
    EXPECT_LT(Peak(Ease::OutBack, 0.5f), Peak(Ease::OutBack, 0) - 0.05f);
    // InBack dips below zero early on, so a stronger pull shows as a smaller value.
    EXPECT_LT(Eased(Ease::InBack, 0.3f, 3), Eased(Ease::InBack, 0.3f) - 0.05f) << "In pulls back further";

    // Elastic: amplitude raises the first peak; below 1 it reads as 1.
    EXPECT_GT(Peak(Ease::OutElastic, 2), Peak(Ease::OutElastic, 1) + 0.1f);
    EXPECT_FLOAT_EQ(Peak(Ease::OutElastic, 0.5f), Peak(Ease::OutElastic, 1));
    EXPECT_FLOAT_EQ(Eased(Ease::OutElastic, 0.3f, 0), Eased(Ease::OutElastic, 0.3f, 1));

    // A shorter period swings more often about the end; a period of 1 barely swings at all.
    EXPECT_GT(CrossingsOfTheEnd(Ease::OutElastic, 1, 0.1f), CrossingsOfTheEnd(Ease::OutElastic, 1, 0.3f) + 3);
    EXPECT_LE(CrossingsOfTheEnd(Ease::OutElastic, 1, 1), 2);
    // A period of 0 stands for the default, as an amplitude of 0 does.
    EXPECT_EQ(Eased(Ease::OutElastic, 0.4f, 1, 0), Eased(Ease::OutElastic, 0.4f, 1, kElasticPeriod));
}

}  // namespace
}  // namespace tf
