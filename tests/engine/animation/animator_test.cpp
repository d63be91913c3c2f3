#include "engine/animation/animator.h"
#include "engine/animation/animation_library.h"
#include "engine/animation/test_fields.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf {
namespace {

ClipEventData At(float time, std::string function, int value = 0) {
    ClipEventData event;
    event.time = time;
    event.function = std::move(function);
    event.intValue = value;
    return event;
}

/// Counts the animation events it receives.
class EventProbe : public Component {
public:
    static void Describe(Type<EventProbe>& type) {
        type.Action("Rotated", &EventProbe::Rotated);
        type.Action("Step", &EventProbe::Step);
    }
    void Rotated() { ++rotated; }
    void Step(int foot) { steps.push_back(foot); }

    int rotated = 0;
    std::vector<int> steps;
};

float Yaw(const Transform& transform) {
    return DeltaAngle(0, EulerAngles(transform.localRotation()).y);
}

/// A clip that holds `bone` at `yaw` degrees for `length` seconds.
ClipData Hold(const std::string& bone, float yaw, float length, bool loop) {
    ClipData data;
    data.length = length;
    data.loop = loop;
    TrackData track;
    track.bone = bone;
    track.rotation = {{0, 0, yaw, 0}};
    data.tracks.push_back(track);
    return data;
}

StateData State(std::string name, std::string clip) {
    StateData state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    return state;
}

TransitionData Move(std::string from, std::string to, std::vector<std::string> when, float duration = 0,
                    float exitTime = -1) {
    TransitionData transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    transition.when = std::move(when);
    transition.duration = duration;
    transition.exitTime = exitTime;
    return transition;
}

/// A figure with two bones, "Arm" and "Leg", and clips that hold them turned.
class AnimatorTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Types::Register<EventProbe>("EventProbe");
        AnimationLibrary& library = AnimationLibrary::Get();
        library.AddClip("rest", Hold("Arm", 0, 1, true));
        library.AddClip("arm90", Hold("Arm", 90, 1, true));
        library.AddClip("short90", Hold("Arm", 90, 0.5f, false));
        library.AddClip("leg60", Hold("Leg", 60, 1, true));

        ClipData turn;
        turn.root.rotation = {{0, 0, 0, 0}, {1, 0, 90, 0}, {2, 0, 180, 0}};
        turn.events = {At(2, "Rotated")};
        library.AddClip("turn_r", turn);

        figure_ = &Make("Figure");
        arm_ = &SceneObject::Create("Arm", figure_->transform()).transform();
        leg_ = &SceneObject::Create("Leg", figure_->transform()).transform();
        probe_ = &figure_->Add<EventProbe>();
    }

    Animator& AddAnimator(const ControllerData& data) {
        const std::string name = "controller" + std::to_string(++made_);
        AnimationLibrary::Get().AddController(name, data);
        Animator& animator = figure_->Add<Animator>();
        testing::LoadFields(animator, {{"controller", name}});
        return animator;
    }

    SceneObject* figure_ = nullptr;
    Transform* arm_ = nullptr;
    Transform* leg_ = nullptr;
    EventProbe* probe_ = nullptr;
    int made_ = 0;
};

ControllerData TwoStates(std::vector<ParameterData> parameters, std::vector<TransitionData> transitions,
                         std::vector<StateData> states = {State("Rest", "rest"), State("Up", "arm90")}) {
    ControllerData data;
    data.parameters = std::move(parameters);
    LayerData layer;
    layer.name = "Base";
    layer.states = std::move(states);
    layer.transitions = std::move(transitions);
    data.layers.push_back(layer);
    return data;
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsUsedUp) {
    Animator& animator = AddAnimator(TwoStates({{"Go", ParameterType::Trigger}},
                                               {Move("Rest", "Up", {"Go"}), Move("Up", "Rest", {}, 0, 1)},
                                               {State("Rest", "rest"), State("Up", "short90")}));
    Step();
    EXPECT_NEAR(Yaw(*arm_), 0, 0.01f);
    animator.SetTrigger("Go");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Rest")) << "nothing moves before the animation step";
    Step(2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Up"));
    EXPECT_NEAR(Yaw(*arm_), 90, 0.01f);
    StepSeconds(0.6f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Rest")) << "the one-shot returned at its exit time";
    StepSeconds(0.5f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Rest")) << "the used trigger does not fire again";
}

TEST_F(AnimatorTest, TriggerForTheStateAlreadyPlayingIsUsedUp) {
    // Without that, a "Run" sent while running would wait and pull the figure back out of the next state.
    Animator& animator = AddAnimator(TwoStates({{"Run", ParameterType::Trigger}, {"Crawl", ParameterType::Trigger}},
                                               {Move("Any", "Rest", {"Run"}), Move("Any", "Up", {"Crawl"})}));
    animator.SetTrigger("Run");
    Step();
    animator.SetTrigger("Crawl");
    Step();
    Step(3);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Up"));
}

TEST_F(AnimatorTest, CrossFadeWeightGoesFromZeroToOneOverItsDuration) {
    Animator& animator =
        AddAnimator(TwoStates({{"Raise", ParameterType::Bool}}, {Move("Rest", "Up", {"Raise"}, 0.5f)}));
    Step();
    animator.SetBool("Raise", true);
    Step();  // the fade starts in this frame, at weight 0
    EXPECT_NEAR(Yaw(*arm_), 0, 0.01f);
    EXPECT_TRUE(animator.IsInTransition(0));
    for (int frame = 1; frame <= 30; ++frame) {
        Step();
        EXPECT_NEAR(Yaw(*arm_), 90.0f * frame / 30, 0.05f) << "frame " << frame;
    }
    EXPECT_FALSE(animator.IsInTransition(0));
}

TEST_F(AnimatorTest, SpeedScalesTime) {
    ControllerData data = TwoStates({}, {}, {State("Rest", "rest")});
    data.layers[0].states[0].speed = 0.5f;
    Animator& animator = AddAnimator(data);
    StepSeconds(1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f) << "state speed";
    animator.SetSpeed(4);
    StepSeconds(1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-3f) << "times the animator's";
    animator.SetSpeed(0);
    StepSeconds(1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-3f) << "speed 0 holds";
}

TEST_F(AnimatorTest, RootMotionTurnsTheObjectAndTheEndEventFiresOnce) {
    const auto controller = [] {
        return TwoStates({{"Rotate R", ParameterType::Trigger}},
                         {Move("Rest", "Turn", {"Rotate R"}, 0.1f), Move("Turn", "Rest", {}, 0.2f, 1)},
                         {State("Rest", "rest"), State("Turn", "turn_r")});
    };
    Animator& animator = AddAnimator(controller());
    animator.SetApplyRootMotion(true);
    // Played at double speed, as a guard with a one-second turn plays it.
    animator.SetSpeed(2);
    animator.SetTrigger("Rotate R");
    StepSeconds(1.1f);
    EXPECT_EQ(probe_->rotated, 1);
    EXPECT_NEAR(DeltaAngle(0, EulerAngles(figure_->transform().rotation()).y), 180, 0.01f);
    StepSeconds(2);
    EXPECT_EQ(probe_->rotated, 1) << "the turn ran once";
    EXPECT_NEAR(DeltaAngle(0, EulerAngles(figure_->transform().rotation()).y), 180, 0.01f);

    SceneObject::Destroy(animator);
    Step();
    Animator& still = AddAnimator(controller());
    still.SetTrigger("Rotate R");
    StepSeconds(2.2f);
    EXPECT_EQ(probe_->rotated, 2);
    EXPECT_NEAR(DeltaAngle(0, EulerAngles(figure_->transform().rotation()).y), 180, 0.01f)
        << "without root motion the clip plays on the spot";
}

TEST_F(AnimatorTest, EventsFireOncePerPassWhenAFrameSkipsOverThem) {
    ClipData walk = Hold("Leg", 0, 1, true);
    walk.events = {At(0.1f, "Step", 0), At(0.6f, "Step", 1)};
    AnimationLibrary::Get().AddClip("walk", walk);
    Animator& animator = AddAnimator(TwoStates({}, {}, {State("Walk", "walk")}));
    animator.Update(0.05f);
    EXPECT_TRUE(probe_->steps.empty());
    animator.Update(2.0f);  // far more than a frame: both passes
    EXPECT_EQ(probe_->steps, (std::vector<int>{0, 1, 0, 1})) << "each event once per pass, with its value";
}

TEST_F(AnimatorTest, BlendsByAFloatAndLayersOnlyMoveTheirMask) {
    ControllerData data;
    data.parameters = {{"Speed", ParameterType::Float}};
    LayerData base;
    base.name = "Base";
    StateData move;
    move.name = "Move";
    move.blendBy = "Speed";
    move.blend = {{"rest", 0}, {"arm90", 1}};
    base.states = {move};
    LayerData legs;
    legs.name = "Legs";
    legs.mask = {"Leg"};
    legs.weight = 0.5f;
    legs.states = {State("Kick", "leg60")};
    data.layers = {base, legs};
    Animator& animator = AddAnimator(data);
    animator.SetFloat("Speed", 0.5f);
    Step();
    EXPECT_NEAR(Yaw(*arm_), 45, 0.05f);
    EXPECT_NEAR(Yaw(*leg_), 30, 0.05f) << "the masked layer at half weight";
}

TEST_F(AnimatorTest, SkeletonBonesReturnToRestWhenEnabledAgain) {
    SkeletonData skeleton;
    skeleton.bones = {{"Root", "", {0, 0, 0}, {}}, {"Arm", "Root", {0.2f, 0, 0}, {}}, {"Leg", "Root", {0, -1, 0}, {}}};
    AnimationLibrary::Get().AddSkeleton("pair", skeleton);
    AnimationLibrary::Get().AddController("onlyArm", TwoStates({}, {}, {State("Rest", "arm90")}));
    Animator& animator = figure_->Add<Animator>();
    animator.SetEnabled(false);
    testing::LoadFields(animator, {{"controller", "onlyArm"}, {"skeleton", "pair"}});
    animator.SetEnabled(true);
    Step();
    // A ragdoll throws the bones about while the animator is off.
    animator.SetEnabled(false);
    leg_->SetLocalPosition({3, 4, 5});
    leg_->SetLocalRotation(Euler(10, 20, 30));
    Step();
    animator.SetEnabled(true);
    Step();
    EXPECT_NEAR(glm::distance(leg_->localPosition(), glm::vec3(0, -1, 0)), 0, 1e-5f);
    EXPECT_NEAR(QuatAngle(leg_->localRotation(), glm::quat(1, 0, 0, 0)), 0, 0.01f);
    EXPECT_NEAR(Yaw(*arm_), 90, 0.01f);
}

TEST_F(AnimatorTest, MistakesAreReportedOnceEach) {
    ClipData calls = Hold("Arm", 0, 0.2f, true);
    calls.events = {At(0.1f, "Vanish")};
    AnimationLibrary::Get().AddClip("calls", calls);
    Animator& animator = AddAnimator(TwoStates({{"Walking", ParameterType::Bool}}, {}, {State("A", "calls")}));
    ExpectFaults(3);
    animator.SetBool("Walkin", true);
    animator.SetBool("Walkin", true);
    animator.SetFloat("Walking", 1);  // the name exists, but it is a bool
    StepSeconds(1);                   // five passes of an event nobody receives
    ASSERT_EQ(faults().size(), 3u);
    EXPECT_NE(faults()[0].what.find("no bool parameter \"Walkin\""), std::string::npos);
    EXPECT_NE(faults()[2].what.find("\"Vanish\""), std::string::npos);
}

}  // namespace
}  // namespace tf
