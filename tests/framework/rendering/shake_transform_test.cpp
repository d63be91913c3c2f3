/*
 * Checks how shake events move a ShakeTransform, frame by frame. Events are added through the
 * static AddShakeEvent or a preset's ShakeUp. Each Step then advances them and writes their
 * combined result to the local pose, which the tests read back and compare with noise they work
 * out themselves. An event stays tied to its preset, whose curve and settings decide its strength,
 * and it leaves the list when its time is up or its curve is gone.
 */
#include "framework/rendering/shake_transform.h"

#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/core/noise.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "framework/framework_fixture.h"
#include "support/expect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tf {
namespace {

using testing::ExpectVecNear;
using Target = ShakeTransformEventData::Target;

// A power of two, so frame times add up without rounding: eight steps make exactly 0.5, and an
// event ends on the frame the test counts to.
constexpr float kStep = 1.0f / 16.0f;

// The shaken object hangs under a parent at height 10, so a shake written to the world position
// instead of the local one would show up.
class ShakeTransformTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        SceneObject& parent = Make("Rig");
        parent.transform().SetPosition({0, 10, 0});
        view = &SceneObject::Create("Shake", parent.transform());
        shake = &view->Add<ShakeTransform>();
    }
    /// A preset asset with the fields of the flow map `fields`.
    ShakeTransformEventData& Preset(const std::string& fields) {
        // Splices the caller's fields in after the type by dropping their opening brace:
        // "{duration: 2}" becomes ", duration: 2}". An empty map gets just the closing brace,
        // because the splice would otherwise leave a comma with nothing behind it.
        const std::string rest = fields == "{}" ? "}" : ", " + fields.substr(1);
        // The counter gives each preset of a test its own path, so a later preset does not replace
        // an earlier one.
        WriteContent("shakes/" + std::to_string(++presets) + ".yaml", "{type: ShakeTransformEventData" + rest);
        return Assets::Load<ShakeTransformEventData>("shakes/" + std::to_string(presets));
    }
    glm::vec3 Offset() const { return view->transform().localPosition(); }

    SceneObject* view = nullptr;
    ShakeTransform* shake = nullptr;
    int presets = 0;
};

TEST_F(ShakeTransformTest, AnEventRunsThroughTheNoiseScaledByItsAmplitudeAndItsCurve) {
    ShakeTransformEventData& preset = Preset("{amplitude: 2, frequency: 3, duration: 0.5}");
    ShakeTransform::AddShakeEvent(preset, glm::vec3(0));
    ASSERT_EQ(shake->shakeEvents().size(), 1u);
    // Copied before the first step, since the test advances its own copy in parallel with the
    // event from the same random start.
    glm::vec3 offset = shake->shakeEvents()[0].noiseOffset;
    for (float channel : {offset.x, offset.y, offset.z}) {
        EXPECT_GE(channel, 0);
        EXPECT_LE(channel, 32);
    }

    // Eight frames of 1/16 fill the 0.5 duration: frame 1 reads the curve at 0.125 and frame 8 at
    // exactly 1.
    for (int frame = 1; frame <= 8; ++frame) {
        Step(1, kStep);
        // The noise position moves before it is sampled, by frequency times frame time, here 3/16
        // = 0.1875. Sampling first would put the expected values one frame behind.
        offset += glm::vec3(3 * kStep);
        const float strength = preset.blendOverLifetime.Evaluate(frame * kStep / 0.5f);
        // Each axis reads its own row of the noise (0, 1, 2), so the axes differ even at equal
        // offsets. Taking 0.5 away centres the noise on zero before the amplitude of 2 scales it.
        const glm::vec3 expected =
            (glm::vec3(PerlinNoise(offset.x, 0), PerlinNoise(offset.y, 1), PerlinNoise(offset.z, 2)) -
             glm::vec3(0.5f)) *
            2.0f * strength;
        ExpectVecNear(Offset(), expected, 1e-5f);
    }
    EXPECT_TRUE(shake->shakeEvents().empty()) << "its last frame still counted, then it was gone";
    EXPECT_NEAR(glm::length(Offset()), 0, 1e-6f) << "the default curve ends at nothing";
    // With the local offset back at zero, the world position is the parent's again.
    ExpectVecNear(view->transform().position(), {0, 10, 0});
}

TEST_F(ShakeTransformTest, TheDefaultCurveRisesToFullStrengthAtAFifthOfTheLife) {
    const AnimationCurve& curve = Preset("{}").blendOverLifetime;
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.2f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0);
    EXPECT_GT(curve.Evaluate(0.05f), 0.5f) << "steep at the start";
    EXPECT_LT(curve.Evaluate(0.6f), curve.Evaluate(0.4f));
}

TEST_F(ShakeTransformTest, TheRestingPoseIsZeroAndIsHeldWhileTimeStandsStill) {
    // A pose set from outside does not survive: with no events playing, the next step writes zero
    // over it.
    view->transform().SetLocalPosition({1, 2, 3});
    Step();
    ExpectVecNear(Offset(), glm::vec3(0));

    ShakeTransformEventData& turn = Preset("{target: Rotation, amplitude: 40, duration: 1}");
    ShakeTransform::AddShakeEvent(turn, glm::vec3(0));
    // Four steps are a quarter of the one-second life, just past the curve's peak at 0.2, so the
    // rotation is large enough to measure.
    Step(4, kStep);
    const glm::quat turned = view->transform().localRotation();
    EXPECT_GT(QuatAngle(turned, glm::quat(1, 0, 0, 0)), 0.01f);
    ExpectVecNear(Offset(), glm::vec3(0));

    // At scale zero frames still pass but add no time, so the event neither ages nor falls back to
    // the resting pose.
    Time::SetTimeScale(0);
    const float remaining = shake->shakeEvents()[0].timeRemaining;
    Step(5, kStep);
    EXPECT_FLOAT_EQ(shake->shakeEvents()[0].timeRemaining, remaining);
    EXPECT_LT(QuatAngle(view->transform().localRotation(), turned), 1e-3f);
}

TEST_F(ShakeTransformTest, ADirectionalEventMovesAlongItsDirectionOnly) {
    ShakeTransformEventData& free = Preset("{target: Directional, amplitude: 1}");
    // This preset has no fixed direction and the call passes a zero vector, so there is nothing to
    // move along.
    ShakeTransform::AddShakeEvent(free, glm::vec3(0));
    Step(10, kStep);
    ExpectVecNear(Offset(), glm::vec3(0));

    ShakeTransformEventData& upward = Preset("{target: Directional, amplitude: 1, hasFixedDirection: true}");
    // The passed x direction loses to the preset's fixed one, which points along y when the
    // content names none. Noise centred on zero with amplitude 1 stays within 0.5.
    ShakeTransform::AddShakeEvent(upward, {1, 0, 0});
    float largest = 0;
    for (int i = 0; i < 12; ++i) {
        Step(1, kStep);
        EXPECT_EQ(Offset().x, 0);
        EXPECT_EQ(Offset().z, 0);
        EXPECT_LE(std::abs(Offset().y), 0.5f);
        largest = std::max(largest, std::abs(Offset().y));
    }
    EXPECT_GT(largest, 0);
}

TEST_F(ShakeTransformTest, EventsAddUpAndTheValueFormMakesItsOwnPreset) {
    ShakeTransformEventData& preset = Preset("{duration: 2}");
    ShakeTransform::AddShakeEvent(preset, glm::vec3(0));
    ShakeTransform::AddShakeEvent(preset, glm::vec3(0));
    // The constant curve keeps this event at full strength until it ends. Its 0.25 seconds are the
    // four steps below, after which the two events of the longer preset remain.
    ShakeTransform::AddShakeEvent(1, 1, 0.25f, AnimationCurve::Constant(0, 1, 1), glm::vec3(0), Target::Position);
    EXPECT_EQ(shake->shakeEvents().size(), 3u);
    EXPECT_EQ(shake->shakeEvents()[2].duration, 0.25f);
    for (int i = 0; i < 4; ++i) {
        Step(1, kStep);
        // The bound of 1.5 allows 0.5 for each of the three events.
        for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(Offset()[axis]), 1.5f);
    }
    EXPECT_EQ(shake->shakeEvents().size(), 2u);

    preset.ShakeUp();
    EXPECT_EQ(shake->shakeEvents().size(), 3u);
}

TEST_F(ShakeTransformTest, APresetWithoutACurveIsReportedOnceAndNeverPlays) {
    ShakeTransformEventData& broken = Preset("{blendOverLifetime: []}");
    // Announced before the calls that cause it. Both calls are refused, but the second adds no
    // further fault for the same preset.
    ExpectFaults(1);
    ShakeTransform::AddShakeEvent(broken, glm::vec3(0));
    ShakeTransform::AddShakeEvent(broken, glm::vec3(0));
    EXPECT_TRUE(shake->shakeEvents().empty());
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_NE(faults()[0].what.find("no blendOverLifetime curve"), std::string::npos);

    // A preset that loses its curve while it plays: the event is dropped, not stepped.
    ShakeTransformEventData& fine = Preset("{}");
    ShakeTransform::AddShakeEvent(fine, glm::vec3(0));
    Step();
    // The change reaches an event that is already playing, so the curve is read through the preset
    // and not from a copy made when the event was added.
    fine.blendOverLifetime = AnimationCurve();
    ExpectFaults(1);
    Step(3);
    EXPECT_TRUE(shake->shakeEvents().empty());
    ExpectVecNear(Offset(), glm::vec3(0));
}

}  // namespace
}  // namespace tf
