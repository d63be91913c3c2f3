#include "engine/animation/animation.h"
#include "engine/animation/animation_library.h"
#include "engine/animation/test_fields.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

/// A widget whose opacity clips can fade, and which hears when a clip is done.
class Fader : public Component {
public:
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
        Types::Register<Fader>("Fader");
        ClipData pop;
        TrackData scale;
        scale.bone = "Icon";
        scale.interpolation = Interpolation::Linear;
        scale.scale = {{0, 0.3f, 0.3f, 0.3f}, {0.2f, 1.2f, 1.2f, 1.2f}, {0.3f, 1, 1, 1}};
        TrackData fade;
        fade.component = "Fader";
        fade.field = "alpha";
        fade.interpolation = Interpolation::Linear;
        fade.values = {{0, 0}, {0.3f, 1}};
        pop.tracks = {scale, fade};
        ClipEventData done;
        done.time = 0.3f;
        done.function = "Done";
        pop.events = {done};
        AnimationLibrary::Get().AddClip("pop", pop);
        ClipData spin;
        spin.loop = true;
        TrackData turn;
        turn.bone = "Icon";
        turn.interpolation = Interpolation::Linear;
        turn.rotation = {{0, 0, 0, 0}, {0.5f, 0, 0, 90}, {1, 0, 0, 0}};
        spin.tracks = {turn};
        AnimationLibrary::Get().AddClip("wobble", spin);

        popup_ = &Make("Popup");
        popup_->SetActive(false);
        icon_ = &SceneObject::Create("Icon", popup_->transform()).transform();
        fader_ = &popup_->Add<Fader>();
        animation_ = &popup_->Add<Animation>();
        testing::LoadFields(*animation_, {{"clip", "pop"}});
    }

    SceneObject* popup_ = nullptr;
    Transform* icon_ = nullptr;
    Fader* fader_ = nullptr;
    Animation* animation_ = nullptr;
};

TEST_F(AnimationTest, PlaysItsClipOnWakingAndStopsInItsLastPose) {
    popup_->SetActive(true);
    EXPECT_TRUE(animation_->isPlaying());
    StepSeconds(0.15f);
    EXPECT_NEAR(fader_->alpha, 0.5f, 0.02f) << "a field of a component fades with the clip";
    StepSeconds(0.3f);
    EXPECT_FALSE(animation_->isPlaying());
    EXPECT_NEAR(icon_->localScale().x, 1, 1e-5f);
    EXPECT_FLOAT_EQ(fader_->alpha, 1);
    EXPECT_EQ(fader_->done, 1);
}

TEST_F(AnimationTest, PlaysClipsByNameAndSamplesAtAChosenTime) {
    ExpectFaults(1);
    popup_->SetActive(true);
    EXPECT_FALSE(animation_->Play("wobble")) << "a clip it was not given";
    EXPECT_EQ(faults().size(), 1u);

    animation_->Stop();
    AnimationState* state = animation_->GetState("pop");
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(animation_->Play("pop"));
    // Screens that play on real time set the time themselves and sample.
    state->SetNormalizedTime(0.5f);
    animation_->Sample();
    EXPECT_NEAR(fader_->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(state->time, 0.15f, 1e-6f) << "sampling moves no time on";
}

TEST_F(AnimationTest, LoopingClipKeepsPlaying) {
    SceneObject& badge = Make("Badge");
    badge.SetActive(false);
    Transform& icon = SceneObject::Create("Icon", badge.transform()).transform();
    Animation& wobble = badge.Add<Animation>();
    testing::LoadFields(wobble, {{"clip", "wobble"}});
    badge.SetActive(true);
    StepSeconds(2.25f);
    EXPECT_TRUE(wobble.isPlaying());
    EXPECT_NEAR(EulerAngles(icon.localRotation()).z, 45, 0.1f);
}

}  // namespace
}  // namespace tf
