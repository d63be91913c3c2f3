/*
 * Exercises components that raise triggers or act on them: timers, destruction, pausing, pushing,
 * shooting, fan-out and fan-in, buttons, animation events and scene restarts. The fixture writes
 * four plain triggers and one carrying a position as content, then subscribes a counter to the
 * plain ones. Tests spawn a component from YAML, run a frame so that it is live, raise its input
 * and compare the counts or the scene's state. Triggers are shared assets, so a raise made through
 * a test's reference reaches the components that name the same path.
 */
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "framework/framework_fixture.h"
#include "framework/pools/singleton_pools.h"
#include "framework/timers/singleton_timer.h"
#include "framework/triggers/trigger.h"
#include "framework/triggers/trigger_fans.h"
#include "framework/triggers/trigger_on_input.h"
#include "framework/triggers/trigger_on_timer.h"
#include "framework/triggers/trigger_to_destroy.h"
#include "framework/triggers/trigger_to_pause.h"
#include "framework/triggers/trigger_to_push_rigidbody.h"
#include "framework/triggers/trigger_to_restart_scene.h"
#include "framework/triggers/trigger_to_shoot.h"
#include "support/expect.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace tf {
namespace {

constexpr float kStep = 1.0f / 16.0f;  // exact in binary, so sums of frames are exact

/// Counts the raises of the triggers it listens to, by trigger name.
class Counter : public Component {
public:
    void Listen(SimpleTrigger& trigger) {
        // The subscribed members take no argument and cannot tell which trigger called them, so
        // each name gets its own member. A name other than a, b or c is counted as d.
        trigger.AddCallback(*this, trigger.name() == "a"   ? &Counter::A
                                   : trigger.name() == "b" ? &Counter::B
                                   : trigger.name() == "c" ? &Counter::C
                                                           : &Counter::D);
    }
    void A() { ++counts["a"]; }
    void B() { ++counts["b"]; }
    void C() { ++counts["c"]; }
    void D() { ++counts["d"]; }
    std::map<std::string, int> counts;
};

class TriggerActionsTest : public testing::FrameworkTest {
protected:
    // The files are written before the first load of each trigger. The tap trigger carries a
    // position and is not counted.
    void SetUp() override {
        FrameworkTest::SetUp();
        for (const char* name : {"a", "b", "c", "d"})
            WriteContent(fmt::format("triggers/{}.yaml", name), "type: SimpleTrigger");
        WriteContent("triggers/tap.yaml", "type: Vector2Trigger");
        counter = &Make("Counter").Add<Counter>();
        for (const char* name : {"a", "b", "c", "d"}) counter->Listen(Trigger(name));
    }
    static SimpleTrigger& Trigger(const std::string& name) { return Assets::Load<SimpleTrigger>("triggers/" + name); }
    // Looking up a name that was not raised inserts it with 0, so it reads as no raises.
    int Count(const std::string& name) { return counter->counts[name]; }
    Counter* counter = nullptr;
};

TEST_F(TriggerActionsTest, ATimerRaisesOnceItsTimeIsPassedAndALoopDropsTheSurplus) {
    TriggerOnTimer& once = *Spawn("{name: Once, components: [{type: TriggerOnTimer, trigger: triggers/a, time: 2}]}")
                                .Get<TriggerOnTimer>();
    // Steps of 0.0625 s pass 0.1 at 0.125 s. Carrying the surplus of 0.025 s over would bring the
    // raises in 2 s close to 20 instead of 16.
    Spawn("{name: Loop, components: [{type: TriggerOnTimer, trigger: triggers/b, time: 0.1, loop: true}]}");
    Step(32, kStep);
    EXPECT_EQ(Count("a"), 0) << "exactly 2 s is not past 2 s";
    EXPECT_EQ(Count("b"), 16) << "every second frame: each period starts again from 0";
    Step(1, kStep);
    EXPECT_EQ(Count("a"), 1);
    EXPECT_FALSE(once.activated);
    Step(40, kStep);
    EXPECT_EQ(Count("a"), 1);
    // A finished one-shot needs this reset to run again, and it then waits its whole time once
    // more: 33 frames, as 32 only equal 2 s.
    once.ResetTimer();
    Step(33, kStep);
    EXPECT_EQ(Count("a"), 2);

    TriggerOnTimer& made = TriggerOnTimer::CreateNew(Trigger("c"), 0.1f, true);
    EXPECT_EQ(made.object().name(), "TA_c");
    Step(4, kStep);
    EXPECT_EQ(Count("c"), 2);
}

TEST_F(TriggerActionsTest, DestructionComesAtTheEarlierDeadlineAndRaisesItsTrigger) {
    SceneObject& target = Make("Target");
    // The target is assigned in code after the spawn and before the first frame, in which onStart
    // takes its decision.
    Spawn("{name: Quick, components: [{type: TriggerToDestroy, onStart: true, triggerOnDestruction: triggers/a}]}")
        .Get<TriggerToDestroy>()
        ->target = target;
    // The reference reads as empty once the object is destroyed, so it can be tested where the
    // plain reference must no longer be used.
    Ref<SceneObject> watched(target);
    Step(2);
    EXPECT_TRUE(watched) << "destroyed 0.02 s after the decision, not at once";
    EXPECT_EQ(Count("a"), 1);
    Step(1);
    EXPECT_FALSE(watched);

    Ref<SceneObject> self(Spawn(R"(
        name: Self
        components:
          - {type: TriggerToDestroy, onStart: true, delayFromStart: 5, delayFromTrigger: 1, triggerToDestroy: triggers/b}
    )"));
    // After 32 frames 2 s have passed and the deadline from the start lies at 5 s. The raise sets
    // one at 3 s, which wins. Fifteen more frames reach 2.9375 s with the object alive, and
    // another three reach 3.125 s.
    Step(32, kStep);
    Trigger("b").Raise(nullptr);
    Step(15, kStep);
    EXPECT_TRUE(self);
    Step(3, kStep);
    EXPECT_FALSE(self) << "about 1 s after the raise at 2 s, with no target its own object";
}

TEST_F(TriggerActionsTest, PauseStopsTimeAndGivesBackTheScaleItReplaced) {
    Spawn("{name: Pause, components: [{type: TriggerToPause, trigger: triggers/a}]}");
    Step();
    // A scale other than 1 shows that the second raise restores the replaced value and not a fixed
    // normal speed.
    Time::SetTimeScale(1.1f);
    Trigger("a").Raise(nullptr);
    EXPECT_EQ(Time::timeScale(), 0);
    Trigger("a").Raise(nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.1f);
}

TEST_F(TriggerActionsTest, APushIsAtLeastTheMinimumAndScalesWithTheOffset) {
    Make("Camera").Add<Camera>().object().SetTag("MainCamera");  // the centre follows its shape
    SceneObject& ball = Make("Ball");
    Rigidbody& body = ball.Add<Rigidbody>();
    // Without gravity the change in velocity over a frame comes from the push alone.
    body.SetUseGravity(false);
    ball.Add<SphereCollider>();
    Spawn("{name: Pusher, components: [{type: TriggerToPushRigidbody, pushTrigger: triggers/tap}]}")
        .Get<TriggerToPushRigidbody>()
        ->targetBody = body;
    Step();
    auto& tap = Assets::Load<Vector2Trigger>("triggers/tap");
    // Positions are in units of the screen's width, so the centre of a 540 by 960 view is (0.5,
    // 0.889).
    const glm::vec2 centre(0.5f, 0.5f * 960 / 540);
    const struct {
        glm::vec2 offset;
        glm::vec3 push;
    } cases[] = {{{1, 0}, {15, 0, 0}}, {{0, -0.5f}, {0, 0, -15}}, {{0, 4}, {0, 0, 20}}, {{0, 0}, {0, 0, 0}}};
    for (const auto& c : cases) {
        // The velocity builds up from case to case, so each one is measured against the value
        // before its own push.
        const glm::vec3 before = body.velocity();
        tap.Raise(nullptr, centre + c.offset);
        Step();
        SCOPED_TRACE(fmt::format("offset ({}, {})", c.offset.x, c.offset.y));
        testing::ExpectVecNear(body.velocity() - before, c.push, 1e-3f);
    }
}

TEST_F(TriggerActionsTest, AShooterFiresOncePerCooldownTurnedTowardThePosition) {
    Make("Timers").Add<SingletonTimer>();
    WriteContent("templates/bullet.yaml", "{}");
    TriggerToShoot& gun = *Spawn(R"(
        name: Gun
        position: [1, 1, 0]
        components:
          - type: TriggerToShoot
            bullet: "@templates/bullet"
            shootTrigger: triggers/tap
            simpleTrigger: triggers/a
            triggerOnShoot: triggers/b
            reloadCD: {time: 0.5}
    )")
                               .Get<TriggerToShoot>();
    Step();
    // From the gun at (1, 1) to (1, 3) the direction is straight up, so the bullet's local x axis
    // must end up pointing along y.
    Assets::Load<Vector2Trigger>("triggers/tap").Raise(nullptr, {1, 3});
    Trigger("a").Raise(nullptr);
    // Bullets appear as children of the pool's default parent, so its child count is the number of
    // shots made so far.
    Transform& holder = SingletonPools::GetPoolDefaultParent(Pool::None);
    ASSERT_EQ(holder.childCount(), 1u) << "the second shot came within the cooldown";
    EXPECT_EQ(Count("b"), 1);
    const Transform& shot = holder.GetChild(0);
    testing::ExpectVecNear(shot.position(), {1, 1, 0});
    testing::ExpectVecNear(shot.rotation() * glm::vec3(1, 0, 0), {0, 1, 0});
    StepSeconds(0.6f);
    // The simple trigger carries no position, and this shot keeps its x axis unturned.
    Trigger("a").Raise(nullptr);
    ASSERT_EQ(holder.childCount(), 2u);
    testing::ExpectVecNear(holder.GetChild(1).rotation() * glm::vec3(1, 0, 0), {1, 0, 0});

    gun.bullet = nullptr;
    // The cooldown from the previous shot has to run out first. Otherwise Ready would be false
    // below whether or not the empty shot had started a new one.
    StepSeconds(0.6f);
    EXPECT_EQ(gun.Shoot({0, 0}), nullptr);
    EXPECT_TRUE(gun.reloadCD.Ready()) << "a shot without a bullet does not start the cooldown";
}

TEST_F(TriggerActionsTest, FansRaiseEveryOutputInOrderAndAnyInputRaisesTheOutput) {
    Spawn(
        "{name: Out, components: [{type: TriggerToTriggers, input: triggers/a, output: [triggers/d, triggers/c, "
        "triggers/d]}]}");
    Spawn("{name: In, components: [{type: TriggersToTrigger, input: [triggers/b, triggers/c], output: triggers/d}]}");
    Step();
    // Raising a counts d, then c, whose listener in the second object counts d again before or
    // after the list's last d. The total is 3 in either order.
    Trigger("a").Raise(nullptr);
    EXPECT_EQ(Count("d"), 3) << "twice from the list, once through c";
    EXPECT_EQ(Count("c"), 1);
    Trigger("b").Raise(nullptr);
    EXPECT_EQ(Count("d"), 4);
}

TEST_F(TriggerActionsTest, ButtonsRaiseByTheirPressTypesAndAnimationEventsByIndex) {
    Spawn(R"(
        name: Keys
        components:
          - type: TriggerOnButton
            pTypes: [OnPress, OnHold, OnRelease, OnNotHold]
            triggers: [triggers/a, triggers/b, triggers/c, triggers/d]
            buttons: [Space, Space, Space, Space]
    )");
    Step();
    // The key was up during the first frame, which counts as not held, so the counts are cleared
    // before the recording begins.
    counter->counts.clear();
    Input& input = app().input();
    std::string seen;
    // Each call runs one frame and appends the raises of a, b, c and d as four digits, then clears
    // them so that the next group stands for its own frame only.
    auto frame = [&] {
        Step();
        seen += fmt::format("{}{}{}{} ", Count("a"), Count("b"), Count("c"), Count("d"));
        counter->counts.clear();
    };
    input.FeedKey(Key::Space, true);
    frame();
    frame();
    input.FeedKey(Key::Space, false);
    frame();
    frame();
    // The frame of the press also counts as holding, giving 1100, and the frame of the release
    // also counts as not holding, giving 0011.
    EXPECT_EQ(seen, "1100 0100 0011 0001 ");

    TriggerOnAnimationEvent& events =
        *Spawn("{name: Clip, components: [{type: TriggerOnAnimationEvent, triggers: [triggers/a, null, triggers/c]}]}")
             .Get<TriggerOnAnimationEvent>();
    events.Activate(2);
    // Index 1 is a null entry: it is within range and raises nothing, unlike 3 and -1, which lie
    // outside the list of three.
    events.Activate(1);
    EXPECT_EQ(Count("c"), 1);
    EXPECT_THROW(events.Activate(3), std::out_of_range);
    EXPECT_THROW(events.Activate(-1), std::out_of_range);
}

TEST_F(TriggerActionsTest, ARestartLoadsTheActiveSceneAgainAndTheAdditionalOneBesideIt) {
    WriteContent("scenes/Extra.yaml", "objects: [{name: ExtraThing}]");
    LoadSceneYaml("Level", R"(
        objects:
          - name: Restarter
            components: [{type: TriggerToRestartScene, trigger: triggers/a, additive: true, additional: {scenePath: Extra}}]
    )");
    Step();
    // The reloaded scene holds a new object of the same name, so finding the name proves nothing
    // by itself. This reference going empty shows that the old object was replaced.
    Ref<SceneObject> before(Search::Find("Restarter"));
    ASSERT_TRUE(before);
    Trigger("a").Raise(nullptr);
    Step(2);
    EXPECT_FALSE(before);
    EXPECT_NE(Search::Find("Restarter"), nullptr);
    EXPECT_NE(Search::Find("ExtraThing"), nullptr);
    EXPECT_EQ(Scenes::Active().name(), "Level");
    EXPECT_TRUE(TriggerToRestartScene::resetted());
}

TEST_F(TriggerActionsTest, TheRKeyRestartsOnlyWhenAsked) {
    for (const bool restartOnR : {false, true}) {
        SCOPED_TRACE(restartOnR ? "restartOnR" : "no restartOnR");
        // One scene file for each case: a scene's file is read once.
        LoadSceneYaml(restartOnR ? "WithR" : "WithoutR", fmt::format(R"(
            objects:
              - name: Restarter
                components: [{{type: TriggerToRestartScene, restartOnR: {}}}]
        )",
                                                                     restartOnR));
        Step();
        Ref<SceneObject> before(Search::Find("Restarter"));
        ASSERT_TRUE(before);
        app().input().FeedKey(Key::R, true);
        Step(2);
        // The key is released so that the next case begins with R up.
        app().input().FeedKey(Key::R, false);
        Step();
        EXPECT_EQ(static_cast<bool>(before), !restartOnR);
        EXPECT_NE(Search::Find("Restarter"), nullptr);
    }
}

}  // namespace
}  // namespace tf
