/*
 * Runs animator controllers on a two-boned figure and reads the result from the bones' yaw, the
 * state's name and time, and a probe that counts events. SetUp writes clips that hold a bone at a
 * known angle, so a blend weight can be read straight from the yaw. Figure writes a controller
 * from the test's text, spawns a figure that plays it and points the fixture's members at that
 * figure. Parameters set by a test take effect only when the animation next runs, so checks come
 * after a step or a direct Update. The last two tests cover mistakes: wrong calls are gathered as
 * faults, while bad content throws on loading.
 */
#include "engine/animation/animator.h"
#include "engine/content/asset.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "support/app_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

namespace tf {
namespace {

/// Counts the animation events it receives.
class EventProbe : public Component {
public:
    // Events in the clips call the actions by these names. Step also takes the whole number the
    // event carries under `int`, while Rotated takes nothing.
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

/// A figure with two bones, "Arm" and "Leg", and clips that hold them turned.
class AnimatorTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Types::Register<EventProbe>("EventProbe");
        Hold("rest", "Arm", 0, 1, true);
        Hold("arm90", "Arm", 90, 1, true);
        // Unlike the other held clips this one does not loop, which gives the trigger test a state
        // that comes to an end after half a second.
        Hold("short90", "Arm", 90, 0.5f, false);
        Hold("leg60", "Leg", 60, 1, true);
        // The half turn is split by a key at 90 degrees, because keys half a turn or more apart
        // are refused on loading. The event sits on the clip's very last moment.
        WriteContent("clips/turn_r.yaml", R"(
            type: AnimationClip
            root: {rotation: [[0, 0, 0, 0], [1, 0, 90, 0], [2, 0, 180, 0]]}
            events: [{time: 2, function: Rotated}]
        )");
    }

    /// A clip that holds `bone` at `yaw` degrees for `length` seconds.
    void Hold(const std::string& name, const std::string& bone, float yaw, float length, bool loop) {
        // A single key gives the clip no duration, so its length is written out. Doubled braces
        // come out of fmt as single ones.
        WriteContent("clips/" + name + ".yaml", fmt::format(R"(
            type: AnimationClip
            length: {}
            loop: {}
            tracks: [{{bone: {}, rotation: [[0, 0, {}, 0]]}}]
        )",
                                                            length, loop, bone, yaw));
    }

    /// Writes the controller and spawns a figure that plays it.
    Animator& Figure(const std::string& controller, const std::string& extra = "") {
        // The counter gives each figure in a test a controller file of its own, so a second figure
        // does not overwrite the first one's.
        const std::string name = "controller" + std::to_string(++made_);
        // The tests indent their text to fit the C++ around it. Dedent takes that off so that its
        // keys line up with `type` at the top level.
        WriteContent("clips/animators/" + name + ".yaml", "type: AnimatorController\n" + Dedent(controller));
        // `extra` goes straight after the controller's path inside the braces, so a test that
        // passes settings has to begin them with a comma.
        SceneObject& figure = Spawn(fmt::format(R"(
            name: Figure
            components:
              - {{type: EventProbe}}
              - {{type: Animator, controller: clips/animators/{}{}}}
            children: [{{name: Arm}}, {{name: Leg}}]
        )",
                                                name, extra));
        // A later call replaces all of these pointers; a test with two figures has to keep what it
        // needs of the first.
        figure_ = &figure;
        arm_ = figure.transform().Find("Arm");
        leg_ = figure.transform().Find("Leg");
        probe_ = figure.Get<EventProbe>();
        return *figure.Get<Animator>();
    }

    SceneObject* figure_ = nullptr;
    Transform* arm_ = nullptr;
    Transform* leg_ = nullptr;
    EventProbe* probe_ = nullptr;
    int made_ = 0;
};

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsUsedUp) {
    Animator& animator = Figure(R"(
        parameters: [{name: Go, type: Trigger}]
        layers:
          - name: Base
            states: [{name: Rest, clip: clips/rest}, {name: Up, clip: clips/short90}]
            transitions:
              - {from: Rest, to: Up, when: [Go], duration: 0}
              - {from: Up, to: Rest, exitTime: 1, duration: 0}
    )");
    Step();
    EXPECT_NEAR(Yaw(*arm_), 0, 0.01f);
    animator.SetTrigger("Go");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Rest")) << "nothing moves before the animation step";
    Step(2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Up"));
    EXPECT_NEAR(Yaw(*arm_), 90, 0.01f);
    // The clip lasts 0.5 s and an exit time of 1 is its end, so after 0.6 s the figure is on its
    // way out without a new trigger.
    StepSeconds(0.6f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Rest")) << "the one-shot returned at its exit time";
    StepSeconds(0.5f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Rest")) << "the used trigger does not fire again";
}

TEST_F(AnimatorTest, TriggerForTheStateAlreadyPlayingIsUsedUp) {
    // Without that, a "Run" sent while running would wait and pull the figure back out of the next state.
    Animator& animator = Figure(R"(
        parameters: [{name: Run, type: Trigger}, {name: Crawl, type: Trigger}]
        layers:
          - name: Base
            states: [{name: Rest, clip: clips/rest}, {name: Up, clip: clips/arm90}]
            transitions:
              - {from: Any, to: Rest, when: [Run]}
              - {from: Any, to: Up, when: [Crawl]}
    )");
    // The figure is already in Rest, the state that Run leads to, so there is nowhere to go and
    // the trigger has to be cleared all the same.
    animator.SetTrigger("Run");
    Step();
    animator.SetTrigger("Crawl");
    // Four frames give a Run that was still waiting the time to pull the figure back, since its
    // transition may start from any state.
    Step(4);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Up"));
}

TEST_F(AnimatorTest, CrossFadeWeightGoesFromZeroToOneOverItsDuration) {
    Animator& animator = Figure(R"(
        parameters: [{name: Raise, type: Bool}]
        layers:
          - name: Base
            states: [{name: Rest, clip: clips/rest}, {name: Up, clip: clips/arm90}]
            transitions: [{from: Rest, to: Up, when: [Raise], duration: 0.5}]
    )");
    Step();
    animator.SetBool("Raise", true);
    Step();  // the fade starts in this frame, at weight 0
    EXPECT_NEAR(Yaw(*arm_), 0, 0.01f);
    EXPECT_TRUE(animator.IsInTransition(0));
    // The fade of 0.5 s is 30 frames, each adding a thirtieth of the weight: at frame 15 the arm
    // is at 45 degrees, at frame 30 at the full 90.
    for (int frame = 1; frame <= 30; ++frame) {
        Step();
        EXPECT_NEAR(Yaw(*arm_), 90.0f * frame / 30, 0.05f) << "frame " << frame;
    }
    EXPECT_FALSE(animator.IsInTransition(0));
}

TEST_F(AnimatorTest, SpeedScalesTime) {
    Animator& animator = Figure(R"(
        layers: [{name: Base, states: [{name: Rest, clip: clips/rest, speed: 0.5}]}]
    )");
    // One second at state speed 0.5 covers half of the one-second clip.
    StepSeconds(1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f) << "state speed";
    animator.SetSpeed(4);
    // Both speeds multiply: 4 * 0.5 = 2 passes in this second, on top of the 0.5 before. The
    // normalized time goes on counting past 1 when the clip loops.
    StepSeconds(1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-3f) << "times the animator's";
    animator.SetSpeed(0);
    StepSeconds(1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-3f) << "speed 0 holds";
    // Sets a known speed first. If the infinite one is refused and this one kept, the next second
    // adds 1 * 0.5 and the time goes from 2.5 to 3.
    animator.SetSpeed(1);
    animator.SetSpeed(std::numeric_limits<float>::infinity());
    StepSeconds(1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 3.0f, 1e-3f) << "an infinite speed is refused";
}

TEST_F(AnimatorTest, RootMotionTurnsTheObjectAndTheEndEventFiresOnce) {
    const char* turning = R"(
        parameters: [{name: Rotate R, type: Trigger}]
        layers:
          - name: Base
            states: [{name: Rest, clip: clips/rest}, {name: Turn, clip: clips/turn_r}]
            transitions:
              - {from: Rest, to: Turn, when: [Rotate R], duration: 0.1}
              - {from: Turn, to: Rest, exitTime: 1, duration: 0.2}
    )";
    // At speed 2 the two-second turn takes one second, so the 1.1 s below end shortly after it.
    Animator& animator = Figure(turning, ", applyRootMotion: true, speed: 2");
    // Held by reference because the second Figure call below points `probe_` at another figure.
    EventProbe& probe = *probe_;
    // Played at double speed, as a guard with a one-second turn plays it.
    animator.SetTrigger("Rotate R");
    StepSeconds(1.1f);
    EXPECT_EQ(probe.rotated, 1);
    EXPECT_NEAR(DeltaAngle(0, EulerAngles(animator.transform().rotation()).y), 180, 0.01f);
    // Long enough for a second turn, which would show both in the count and in the heading.
    StepSeconds(2);
    EXPECT_EQ(probe.rotated, 1) << "the turn ran once";
    EXPECT_NEAR(DeltaAngle(0, EulerAngles(animator.transform().rotation()).y), 180, 0.01f);

    Animator& still = Figure(turning);
    // This figure runs at normal speed, so its turn takes the full two seconds. The event still
    // has to arrive even though the object does not turn.
    still.SetTrigger("Rotate R");
    StepSeconds(2.2f);
    EXPECT_EQ(probe_->rotated, 1);
    EXPECT_NEAR(DeltaAngle(0, EulerAngles(still.transform().rotation()).y), 0, 0.01f)
        << "without root motion the clip plays on the spot";
}

TEST_F(AnimatorTest, EventsFireOncePerPassWhenAFrameSkipsOverThem) {
    WriteContent("clips/walk.yaml", R"(
        type: AnimationClip
        length: 1
        loop: true
        tracks: [{bone: Leg, rotation: [[0, 0, 0, 0]]}]
        events: [{time: 0.1, function: Step, int: 0}, {time: 0.6, function: Step, int: 1}]
    )");
    Animator& animator = Figure(R"(
        layers: [{name: Base, states: [{name: Walk, clip: clips/walk}]}]
    )");
    // Update is called directly with a time of the test's choosing, which allows a jump far longer
    // than a frame. This first one stops short of the event at 0.1.
    animator.Update(0.05f);
    EXPECT_TRUE(probe_->steps.empty());
    // Goes from 0.05 to 2.05 and so passes the events at 0.1, 0.6, 1.1 and 1.6. The next would be
    // at 2.1.
    animator.Update(2.0f);  // far more than a frame: both passes
    EXPECT_EQ(probe_->steps, (std::vector<int>{0, 1, 0, 1})) << "each event once per pass, with its value";
}

TEST_F(AnimatorTest, BlendsByAFloatAndLayersOnlyMoveTheirMask) {
    Animator& animator = Figure(R"(
        parameters: [{name: Speed, type: Float}]
        layers:
          - name: Base
            states:
              - name: Move
                blendBy: Speed
                blend: [{clip: clips/rest, threshold: 0}, {clip: clips/arm90, threshold: 1}]
          - {name: Legs, mask: [Leg], weight: 0.5, states: [{name: Kick, clip: clips/leg60}]}
    )");
    // Halfway between the thresholds 0 and 1, so the two clips share the arm equally: half of 0
    // and half of 90 give 45.
    animator.SetFloat("Speed", 0.5f);
    Step();
    EXPECT_NEAR(Yaw(*arm_), 45, 0.05f);
    // The base layer has no track for the leg, which leaves it at 0; half the weight of a 60
    // degree clip then gives 30.
    EXPECT_NEAR(Yaw(*leg_), 30, 0.05f) << "the masked layer at half weight";
}

TEST_F(AnimatorTest, SkeletonBonesReturnToRestWhenEnabledAgain) {
    WriteContent("skeletons/pair.yaml", R"(
        type: Skeleton
        bones:
          - {name: Root}
          - {name: Arm, parent: Root, position: [0.2, 0, 0]}
          - {name: Leg, parent: Root, position: [0, -1, 0]}
    )");
    // The only clip moves the arm. Nothing in it could bring the leg back, so the leg's return has
    // to come from the skeleton's rest pose.
    Animator& animator = Figure(R"(
        layers: [{name: Base, states: [{name: Up, clip: clips/arm90}]}]
    )",
                                ", skeleton: skeletons/pair");
    Step();
    // A ragdoll throws the bones about while the animator is off.
    animator.SetEnabled(false);
    // Both values are far from the skeleton's rest position of (0, -1, 0) and its unturned
    // rotation, so a leg left alone cannot pass the checks.
    leg_->SetLocalPosition({3, 4, 5});
    leg_->SetLocalRotation(Euler(10, 20, 30));
    Step();
    animator.SetEnabled(true);
    Step();
    EXPECT_NEAR(glm::distance(leg_->localPosition(), glm::vec3(0, -1, 0)), 0, 1e-5f);
    // glm's constructor takes w first, so this is the rotation that turns nothing.
    EXPECT_NEAR(QuatAngle(leg_->localRotation(), glm::quat(1, 0, 0, 0)), 0, 0.01f);
    EXPECT_NEAR(Yaw(*arm_), 90, 0.01f);
}

TEST_F(AnimatorTest, MistakesAreReportedOnceEach) {
    WriteContent("clips/calls.yaml", R"(
        type: AnimationClip
        length: 0.2
        loop: true
        tracks: [{bone: Arm, rotation: [[0, 0, 0, 0]]}]
        events: [{time: 0.1, function: Vanish}]
    )");
    Animator& animator = Figure(R"(
        parameters: [{name: Walking, type: Bool}]
        layers: [{name: Base, states: [{name: A, clip: clips/calls}]}]
    )");
    // Three faults from eight mistaken uses: the misspelt name is set twice but reported once, the
    // wrong type is reported once, and the event without a receiver once for its five passes.
    ExpectFaults(3);
    animator.SetBool("Walkin", true);
    animator.SetBool("Walkin", true);
    animator.SetFloat("Walking", 1);  // the name exists, but it is a bool
    StepSeconds(1);                   // five passes of an event nobody receives
    // Asserted rather than expected, because the lines below index into the list. The faults come
    // in the order in which the mistakes were made.
    ASSERT_EQ(faults().size(), 3u);
    EXPECT_NE(faults()[0].what.find("no bool parameter \"Walkin\""), std::string::npos);
    EXPECT_NE(faults()[2].what.find("\"Vanish\""), std::string::npos);
}

TEST_F(AnimatorTest, UnsoundClipsControllersAndSkeletonsAreContentErrorsThatNameTheFile) {
    struct Case {
        const char* path;
        const char* yaml;
        const char* expected;
    };
    // Each expected text is only a part of the message. In the first case the keys are 200 degrees
    // apart, over the limit of half a turn; in the last, the parent is named but is not in the
    // list of bones.
    const Case cases[] = {
        {"clips/spin", "type: AnimationClip\ntracks: [{bone: Arm, rotation: [[0, 0, 0, 0], [1, 0, 200, 0]]}]\n",
         "clips/spin.yaml: clip \"spin\": Arm rotation: keys at 0 and 1 are half a turn or more apart"},
        {"clips/animators/lost",
         "type: AnimatorController\nlayers: [{name: B, states: [{name: S}], "
         "transitions: [{from: S, to: T}]}]\n",
         "a transition goes to \"T\", which is not a state of layer \"B\""},
        {"clips/animators/bad_condition",
         "type: AnimatorController\nparameters: [{name: Speed, type: Float}]\n"
         "layers: [{name: B, states: [{name: S}], "
         "transitions: [{from: S, to: S, when: [Speed]}]}]\n",
         "\"Speed\" needs a comparison"},
        {"skeletons/orphan", "type: Skeleton\nbones: [{name: Root}, {name: Arm, parent: Body}]\n",
         "the parent of \"Arm\", \"Body\", is not a bone listed before it"},
    };
    for (const Case& c : cases) {
        // The extension is added for writing only; Load takes the path without it.
        WriteContent(std::string(c.path) + ".yaml", c.yaml);
        try {
            Assets::Load(c.path);
            // Reached only if the load did not throw. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace tf
