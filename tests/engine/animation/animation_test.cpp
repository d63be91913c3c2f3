/*
 * Plays clips on a small popup and checks the pose, the faded field and the event they leave
 * behind. SetUp registers the Fader type and writes two clips, one that ends and one that loops.
 * Popup then spawns an object whose Animation component is configured by the text a test passes
 * in, and keeps pointers to the parts of the popup made last.
 */
#include "engine/animation/animation.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "support/app_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace tf {
namespace {

/// A widget whose opacity clips can fade, and which hears when a clip is done.
class Fader : public Component {
public:
    // Clips find the field and the action by these strings, so a change here has to be made in the
    // clip text as well.
    static void Describe(Type<Fader>& type) {
        type.Field("alpha", &Fader::alpha);
        type.Action("Done", &Fader::Done);
    }
    void Done() { ++done; }

    float alpha = 1;
    int done = 0;
};

class AnimationTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The type has to be registered before a popup is spawned, since the spawned text names it
        // as a string.
        Types::Register<Fader>("Fader");
        WriteContent("clips/pop.yaml", R"(
            type: AnimationClip
            tracks:
              - bone: Icon
                interpolation: Linear
                scale: [[0, 0.3, 0.3, 0.3], [0.2, 1.2, 1.2, 1.2], [0.3, 1, 1, 1]]
              - {component: Fader, field: alpha, interpolation: Linear, values: [[0, 0], [0.3, 1]]}
            events: [{time: 0.3, function: Done}]
        )");
        WriteContent("clips/wobble.yaml", R"(
            type: AnimationClip
            loop: true
            tracks: [{bone: Icon, interpolation: Linear, rotation: [[0, 0, 0, 0], [0.5, 0, 0, 90], [1, 0, 0, 0]]}]
        )");
    }

    SceneObject& Popup(const char* animation) {
        // fmt takes single braces as its own, so the braces meant for the YAML are doubled. The
        // one plain pair receives the animation's settings.
        SceneObject& popup = Spawn(fmt::format(R"(
            name: Popup
            components: [{{type: Fader}}, {{type: Animation, {}}}]
            children: [{{name: Icon}}]
        )",
                                               animation));
        icon_ = popup.transform().Find("Icon");
        fader_ = popup.Get<Fader>();
        animation_ = popup.Get<Animation>();
        return popup;
    }

    Transform* icon_ = nullptr;
    Fader* fader_ = nullptr;
    Animation* animation_ = nullptr;
};

TEST_F(AnimationTest, PlaysItsClipOnWakingAndStopsInItsLastPose) {
    Popup("clip: clips/pop");
    EXPECT_TRUE(animation_->isPlaying());
    // Halfway through the 0.3 s fade from 0 to 1.
    StepSeconds(0.15f);
    EXPECT_NEAR(fader_->alpha, 0.5f, 0.02f) << "a field of a component fades with the clip";
    // The total of 0.45 s is past the clip's end, where the event must have fired exactly once.
    StepSeconds(0.3f);
    EXPECT_FALSE(animation_->isPlaying());
    EXPECT_NEAR(icon_->localScale().x, 1, 1e-5f);
    EXPECT_FLOAT_EQ(fader_->alpha, 1);
    EXPECT_EQ(fader_->done, 1);
}

TEST_F(AnimationTest, PlaysClipsByNameAndSamplesAtAChosenTime) {
    Popup("clips: [clips/pop, clips/wobble], playAutomatically: false");
    EXPECT_FALSE(animation_->isPlaying());
    // Announces the one fault that the refused Play is going to report.
    ExpectFaults(1);
    EXPECT_FALSE(animation_->Play("shake")) << "a clip it was not given";
    EXPECT_EQ(faults().size(), 1u);

    ASSERT_TRUE(animation_->Play("wobble"));
    // Two whole passes of the one-second loop and a quarter of a third. The rotation reaches 90
    // degrees at 0.5 s, so at 0.25 s it is at 45.
    StepSeconds(2.25f);
    EXPECT_TRUE(animation_->IsPlaying("wobble")) << "a loop keeps playing";
    EXPECT_NEAR(EulerAngles(icon_->localRotation()).z, 45, 0.1f);

    ASSERT_TRUE(animation_->Play("pop"));
    EXPECT_FALSE(animation_->IsPlaying("wobble")) << "playing one clip stops the others";
    // Screens that play on real time set the time themselves and sample.
    AnimationState* state = animation_->GetState("pop");
    ASSERT_NE(state, nullptr);
    // Half of the 0.3 s clip is 0.15 s. No frame runs between this and the checks, so playback
    // cannot add time of its own.
    state->SetNormalizedTime(0.5f);
    animation_->Sample();
    EXPECT_NEAR(fader_->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(state->time, 0.15f, 1e-6f) << "sampling moves no time on";
}

}  // namespace
}  // namespace tf
