/*
 * Plays small levels in which the agent meets lasers, a poison pool, sliding blocks, exploding
 * barrels, breakable props and a turret, and checks what each does to the agent, to guards and to
 * the way through. Each test builds its level text with RoadLevel, starts it with PlayLevel and
 * only then takes references to the parts it needs, since they belong to the loaded scene. RunTo
 * and Hold steer the agent, and play moves on by the frames these and the Step calls run. A value
 * therefore has to be read at the right point between steps: one taken a step late may already
 * include the effect under test.
 */
#include "enemies/damage/damageable2.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/perception/wandering_mod_fsm.h"
#include "enemies/security/turrel_fsm.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "flow/devices/device_disabler.h"
#include "flow/devices/lasers_trap.h"
#include "flow/devices/patrol_logic.h"
#include "flow/world/breakables.h"
#include "flow/world/explosive_barrel.h"
#include "integration/road_fixture.h"
#include "player/character/player_stats_handler.h"
#include "player/perks/character_modifiers.h"
#include "player/perks/perks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tf {
namespace {

/// The alarm is on in these levels, so that a trap's alarm reaches the guards.
constexpr const char* kAlarmOn = R"(
    override:
      "PerceptionServices:AlertEnabler": {hasAlert: true}
      "Agent": {position: [0, 0, 2]}
)";

// Adds two shortcuts to the road fixture: the agent's current health, and a lookup of one
// component in a named object's hierarchy.
class TrapsRoad : public testing::RoadTest {
protected:
    // Looks the agent and its stats up again on each call and returns a plain number, so a test
    // can keep an earlier reading and compare it with a later one.
    float Health() { return Agent().object().Get<PlayerStatsHandler>()->Health(); }
    // Searches the hierarchy of the named object, so the caller need not know which child holds
    // the component. Pieces that a floor plan's legend places, such as the wall and the window,
    // are found this way under "Plan". A missing part throws, which fails the test with the name
    // in the message instead of going on with a null pointer.
    template <class T>
    T& Part(const char* name) {
        T* found = Find(name).GetInChildren<T>();
        if (!found) throw std::runtime_error(std::string("no such part on ") + name);
        return *found;
    }
};

// A hall, a corridor 1.6 wide and a far room, one after the other.
const char* const kHallCorridorRoom = R"(
    #######
    #.....#
    #.....#
    #.....#
    ###.###
    ###.###
    ###.###
    ###.###
    #.....#
    #.....#
    #.....#
    #######
)";

// A hall, a 1.6 wide corridor with a laser fan across it, and a far room with a guard at its post.
const std::string kLaserLevel = testing::RoadLevel(kHallCorridorRoom,
                                                   R"(
    - {template: templates/world/devices/laser_trap, name: Laser, position: [0, 0, 5.5]}
    - template: templates/enemies/guard
      name: Watcher
      position: [2, 0, 9.5]
      rotation: 90
      components:
        - {type: PatrolModFSM, lookTime: 100000}
)",
                                                   kAlarmOn);

// Crosses the fan at z 5.5 once to learn what a single hit costs, then stands in it and measures
// later damage in units of that hit.
TEST_F(TrapsRoad, CrossingALaserHurtsOnceAndRaisesTheAlarm) {
    PlayLevel("laser", kLaserLevel);
    LasersTrap& trap = Part<LasersTrap>("Laser");
    WanderingModFSM& watcher = *Find("Watcher").Get<EnemyFSM>()->GetWandering();
    // The guard must start out calm, or the check after the crossing would pass without any alarm.
    EXPECT_FALSE(watcher.IsAlerted());
    StepSeconds(0.3f);
    const float full = Health();
    // The run ends about two units past the fan, so the agent is clear of the beams when its
    // health is read and the loss stands for the crossing alone.
    ASSERT_TRUE(RunTo({0, 0, 7.5f}, 3));
    Lift();
    EXPECT_LT(Health(), full) << "the beam hurt";
    const float once = full - Health();
    EXPECT_GT(trap.alertedTimer, 5.f) << "its alarm pause is the alarm's length";
    StepSeconds(0.2f);
    EXPECT_TRUE(watcher.IsAlerted()) << "the guard in the next room answers the alarm";

    // Standing in the beam, the agent is hit once a second and the alarm is not raised again.
    ASSERT_TRUE(RunTo({0, 0, 5.5f}, 3, 0.15f));
    Lift();
    // The reading is taken after the agent has arrived, so damage on the way in is left out. The
    // 2.05 s that follow hold two hits a second apart; a third would fit only if the first fell
    // within the opening 0.05 s.
    const float standing = Health();
    StepSeconds(2.05f);
    EXPECT_NEAR(standing - Health(), 2 * once, 0.01f);
}

// A hall with a floor button that feeds a laser fan across the corridor and a block sliding in the
// far room; a cable runs from the button to each.
const std::string kButtonLevel = testing::RoadLevel(R"(
    #########
    #.......#
    #.......#
    #.......#
    ####.####
    ####.####
    ####.####
    #.......#
    #.......#
    #.......#
    #########
)",
                                                    R"(
    - {template: templates/world/devices/laser_trap, name: Laser, position: [0, 0, 5]}
    - {template: templates/world/devices/moving_obstacle, name: Mover, position: [-2, 0, 9]}
    - template: templates/world/devices/floor_button
      name: Button
      position: [2.5, 0, 2]
      components:
        - {type: DeviceDisabler, disableTargets: [/Laser, /Mover/Block]}
      children:
        - name: Cables
          children:
            - {template: templates/world/devices/cable, name: C1, position: [0, 0, 0.4], scale: [1, 1, 1.6]}
)",
                                                    kAlarmOn);

// Shows that the laser and the block work on power, cuts both with one press, then crosses the
// dead fan and steps on the button again to show that the change lasts.
TEST_F(TrapsRoad, AFloorButtonSwitchesOffItsLaserAndObstacleForGood) {
    PlayLevel("button", kButtonLevel);
    LasersTrap& trap = Part<LasersTrap>("Laser");
    PatrolLogic& mover = Part<PatrolLogic>("Mover");
    DeviceDisabler& button = *Find("Button").Get<DeviceDisabler>();
    StepSeconds(0.5f);
    // The block has to be seen moving while it has power; otherwise finding it at rest after the
    // press would prove nothing.
    const glm::vec3 before = mover.transform().position();
    StepSeconds(0.3f);
    EXPECT_GT(glm::distance(before, mover.transform().position()), 0.1f) << "the block slides";

    ASSERT_TRUE(RunTo({2.5f, 0, 2}, 3, 0.2f));
    Lift();
    // The button's own collider goes off with the press, and this is checked at once. The targets
    // are checked only after a further 0.25 s, which leaves time for the cut to reach them.
    EXPECT_FALSE(button._collider->enabled()) << "pressed once";
    StepSeconds(0.25f);
    EXPECT_FALSE(trap.powered);
    EXPECT_FALSE(mover.active);
    EXPECT_EQ(button.tubeRenderers.at(0)->sharedMaterial(), button.tubePowerOffMaterial.get()) << "the cable is dead";
    // The mover is already inactive here, but its block gets another 0.35 s to settle before its
    // resting place is noted. From then on it may not drift even 1e-4 units in a whole second.
    StepSeconds(0.35f);
    const glm::vec3 rest = mover.transform().position();
    StepSeconds(1);
    EXPECT_LT(glm::distance(rest, mover.transform().position()), 1e-4f) << "the block has come to rest";
    // A beam's length in the world is its transform's z scale times its length at scale 1, so a
    // beam that is off shows as one shrunk to almost nothing.
    for (const Ref<LaserElement>& beam : trap.lasers)
        EXPECT_LT(beam->laserTransform->lossyScale().z * beam->referenceLaserLength, 0.02f) << "the beams are off";

    const float health = Health();
    // RunTo steers in a straight line and does not go round walls. From the button at (2.5, 2) a
    // direct run to (0, 7.5) would meet the wall beside the corridor, so the agent first lines up
    // with the opening at (0, 3.5). The way back makes the same stop.
    ASSERT_TRUE(RunTo({0, 0, 3.5f}, 3));
    ASSERT_TRUE(RunTo({0, 0, 7.5f}, 4));
    Lift();
    EXPECT_EQ(Health(), health) << "the dead laser hurts no one";
    ASSERT_TRUE(RunTo({0, 0, 3.5f}, 4));
    ASSERT_TRUE(RunTo({2.5f, 0, 2}, 4, 0.2f));
    Lift();
    StepSeconds(1);
    EXPECT_FALSE(trap.powered) << "stepping on it again changes nothing";
}

// The block slides toward the right wall, its far stop closer to the wall than the agent is wide;
// the agent stands in its way.
const std::string kSqueezeLevel = testing::RoadLevel(testing::Room(7, 6),
                                                     R"(
    - template: templates/world/devices/moving_obstacle
      name: Mover
      position: [-1.5, 0, 2.5]
      override:
        "End": {position: [3.6, 0, 0]}
)",
                                                     testing::AgentStart(1.9f, 2.5f));

// Lets the block press toward the agent for five seconds while tracking the extremes of both, then
// clears the way and checks that the block finishes its leg.
TEST_F(TrapsRoad, AMovingObstacleNeverPushesTheAgentThroughAWallOrTheFloor) {
    PlayLevel("squeeze", kSqueezeLevel);
    // The right wall is centred on x 3 and reaches 0.2 into the room, so its inner face is at 2.8.
    const float wallFace = 3 - 0.2f;
    PatrolLogic& mover = Part<PatrolLogic>("Mover");
    // The starting values lie outside what the level can produce, so the first sample replaces
    // each of them. They are running extremes: a push through the wall that lasts a single frame
    // still shows at the end, and reach keeps the block's furthest point even after it has turned
    // back.
    float furthest = 0, lowest = 1, highest = -1, reach = -10;
    const auto watch = [&] {
        const glm::vec3 at = AgentAt();
        furthest = std::max(furthest, at.x);
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        reach = std::max(reach, mover.transform().position().x);
    };
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Step();
        watch();
    }
    EXPECT_LT(furthest, wallFace) << "the agent's middle stayed inside the room";
    EXPECT_GT(lowest, -0.05f) << "and on the floor";
    EXPECT_LT(highest, 0.6f);
    // Block and agent must have come within 0.9 of each other, centre to centre along x. With the
    // agent at 2.3, for example, the block must have got past 1.4.
    EXPECT_GT(reach + 0.45f, AgentAt().x - 0.45f) << "the block came up against the agent and held there";

    // Once the agent steps out of its way, the block runs on to its stop.
    ASSERT_TRUE(RunTo({1.9f, 0, 4.1f}, 3, 0.2f));
    Lift();
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Step();
        watch();
    }
    // The mover stands at x -1.5 and its End is 3.6 further on, so the full leg stops at 2.1.
    // Passing 2.05 means that the block got there, give or take 0.05.
    EXPECT_GT(reach, 2.05f);
}

// Three barrels in a row up to a stretch of brick wall with a guard behind it. The first guard
// stands just short of the first barrel, its back to the agent.
const std::string kBarrelLevel = testing::RoadLevel(R"(
    #########
    #.......#
    #.......#
    #.......#
    ####W####
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #########
)",
                                                    R"(
    - {template: templates/world/props/explosive_barrel, name: Barrel1, position: [-2.4, 0, 5.3]}
    - {template: templates/world/props/explosive_barrel, name: Barrel2, position: [-0.9, 0, 6.8]}
    - {template: templates/world/props/explosive_barrel, name: Barrel3, position: [0.6, 0, 8.1]}
    - template: templates/enemies/guard
      name: Victim
      position: [-2.4, 0, 4.2]
      components:
        - {type: PatrolModFSM, lookTime: 100000}
    - template: templates/enemies/guard
      name: Behind
      position: [0.3, 0, 10.2]
      rotation: 180
      components:
        - {type: PatrolModFSM, lookTime: 100000}
)",
                                                    R"(
    override:
      "Agent": {position: [-2.4, 0, 2]}
      "Plan:FloorPlan": {legend: [{key: W, object: "@templates/world/props/breakable_wall", floor: "."}]}
)");

// Follows one kill through its consequences: the body sets off the first barrel, the blasts pass
// along the row, and the last one opens the wall and kills the guard behind it. Neighbouring
// barrels stand about 2 units apart and the first and third about 4, so the third is meant to go
// off through the second.
TEST_F(TrapsRoad, AKilledGuardSetsOffThreeBarrelsInAChainThatOpenAWallAndKillTheGuardBehindIt) {
    PlayLevel("barrels", kBarrelLevel);
    ExplosiveBarrel* barrels[] = {&Part<ExplosiveBarrel>("Barrel1"), &Part<ExplosiveBarrel>("Barrel2"),
                                  &Part<ExplosiveBarrel>("Barrel3")};
    Damageable2& victim = *Find("Victim").Get<Damageable2>();
    Damageable2& behind = *Find("Behind").Get<Damageable2>();
    BreakableWall& wall = Part<BreakableWall>("Plan");
    // Copies of both guards' positions, taken while they still stand at their posts. The same two
    // points serve for the path query before and after the blasts, wherever the bodies end up.
    glm::vec3 here = Find("Victim").transform().position(), there = Find("Behind").transform().position();
    NavMeshPath path;
    // A query that fails and one that yields only a partial path both count as barred, so the two
    // conditions are joined before the result is negated.
    ASSERT_FALSE(NavMesh::CalculatePath(here, there, NavMesh::AllAreas, path) &&
                 path.status == NavMeshPathStatus::PathComplete)
        << "the wall bars the way at first";

    // The agent and the guard share x -2.4, so a drag straight up the screen runs into the guard's
    // back. The loop is bounded: a kill that never comes fails the next assertion instead of
    // hanging the test.
    for (int frame = 0; frame < 4 * 60 && !victim.Died(); ++frame) Hold({0, 1});
    ASSERT_TRUE(victim.Died());
    Lift();
    const float health = Agent().object().Get<PlayerStatsHandler>()->Health();
    // A value of -1 means not yet seen broken. The loop below writes each entry once, on the first
    // frame that finds the barrel broken, so later frames cannot overwrite the time.
    float brokeAt[3] = {-1, -1, -1};
    for (int frame = 0; frame < 3 * 60; ++frame) {
        Step();
        for (int i = 0; i < 3; ++i)
            if (brokeAt[i] < 0 && barrels[i]->Broken()) brokeAt[i] = Time::time();
    }
    ASSERT_GE(brokeAt[0], 0) << "the body falling on the first barrel set it off";
    ASSERT_GE(brokeAt[1], 0);
    ASSERT_GE(brokeAt[2], 0);
    // The gaps are what tell a chain from a single blast: if the first barrel set off both others,
    // the second gap would be near 0 rather than 0.2. The times are sampled once a frame, so a gap
    // can be off by about a sixtieth of a second, which the 0.04 allows for.
    EXPECT_NEAR(brokeAt[1] - brokeAt[0], 0.2f, 0.04f);
    EXPECT_NEAR(brokeAt[2] - brokeAt[1], 0.2f, 0.04f);
    EXPECT_TRUE(wall.Broken());
    EXPECT_FALSE(wall.object().activeSelf());
    EXPECT_TRUE(behind.Died()) << "the guard behind the wall was within the last blast";
    EXPECT_EQ(Agent().object().Get<PlayerStatsHandler>()->Health(), health) << "the blasts never hurt the agent";
    // Gives the navigation mesh a moment to take in the opening before the path is asked for
    // again.
    StepSeconds(0.2f);
    EXPECT_TRUE(NavMesh::CalculatePath(here, there, NavMesh::AllAreas, path) &&
                path.status == NavMeshPathStatus::PathComplete)
        << "the open wall is a way for the guards' paths";
}

// A guard stands before a window with its back to the agent; past the window is a sofa, and a
// guard at its post in the far room.
const std::string kWindowLevel = testing::RoadLevel(R"(
    #########
    #.......#
    #.......#
    #.......#
    ####G####
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #########
)",
                                                    R"(
    - {template: templates/world/props/sofa, name: Sofa, position: [0, 0, 8.75]}
    - template: templates/enemies/guard
      name: Victim
      position: [0, 0, 7.3]
      components:
        - {type: PatrolModFSM, lookTime: 100000}
    - template: templates/enemies/guard
      name: Listener
      position: [3, 0, 10]
      rotation: 90
      components:
        - {type: PatrolModFSM, lookTime: 100000}
)",
                                                    R"(
    override:
      "Agent": {position: [0, 0, 2]}
      "Plan:FloorPlan": {legend: [{key: G, object: "@templates/world/props/window", floor: "."}]}
)");

// Kills a guard in front of a window so that its body flies through the glass onto the sofa, then
// waits for the guard in the far room to approach the noise.
TEST_F(TrapsRoad, AThrownBodyBreaksAWindowAndASofaAndTheNoiseDrawsAGuard) {
    PlayLevel("window", kWindowLevel);
    GlassScript& glass = Part<GlassScript>("Plan");
    PropsScript& sofa = Part<PropsScript>("Sofa");
    Damageable2& victim = *Find("Victim").Get<Damageable2>();
    Transform& listener = Find("Listener").transform();
    // The listener at (3, 10) starts about 3.25 units from the sofa at (0, 8.75), so the check at
    // the end asks it to come within about 2.25. The distance is stored now because the transform
    // reference follows the guard as it walks.
    const float start = glm::distance(listener.position(), sofa.transform().position());

    for (int frame = 0; frame < 4 * 60 && !victim.Died(); ++frame) Hold({0, 1});
    // Has to come before Lift, which steps a frame: once the body is in flight, broken glass would
    // no longer tell whether the living had broken it.
    EXPECT_FALSE(glass.Broken()) << "the living agent and guard did not break it";
    ASSERT_TRUE(victim.Died());
    Lift();
    for (int frame = 0; frame < 2 * 60 && !sofa.Broken(); ++frame) Step();
    EXPECT_TRUE(glass.Broken()) << "the body flew through the window";
    EXPECT_FALSE(glass.object().activeSelf()) << "and the gap is open";
    EXPECT_TRUE(sofa.Broken()) << "and landed on the sofa";
    StepSeconds(3);
    EXPECT_LT(glm::distance(listener.position(), sofa.transform().position()), start - 1)
        << "the guard comes to look at the noise";

    // The scene goes while the shards are still flying: nothing of them outlives it.
    Scenes::Load("roads/window");
    // No expectation follows; getting through these frames is the check. The references taken
    // above belong to the scene being replaced, so they must not be used after the load.
    StepSeconds(8);
}

// A hall with a pool of poison in the middle and, past it, a trigger volume that switches off a
// laser fan ahead when the agent walks into it.
const std::string kPoisonLevel = testing::RoadLevel(R"(
    #####
    #...#
    #...#
    ##.##
    ##.##
    #...#
    #...#
    #...#
    #...#
    #...#
    #...#
    #####
)",
                                                    R"(
    - {template: templates/world/devices/toxic_pool, name: Poison, position: [0, 0, 3.5]}
    - {template: templates/world/devices/laser_trap, name: Laser, position: [0, 0, 8]}
    - template: templates/world/devices/trigger_volume
      name: Switch
      position: [0, 0, 6]
      components:
        - {type: TriggerAction, enterActions: [{target: "/Laser:LasersTrap", call: PowerOff}]}
        - {type: BoxCollider, size: [1.2, 1.6, 0.6]}
)",
                                                    testing::AgentStart(0.0f, 1.5f));

// Walks one line up the hall: into the pool, out of it, then into the trigger volume. It stops
// short of the laser at z 8, so the health readings show the poison alone.
TEST_F(TrapsRoad, PoisonGoesOnTickingAfterTheAgentLeavesThePoolAndATriggerVolumeRunsItsActions) {
    PlayLevel("poison", kPoisonLevel);
    LasersTrap& trap = Part<LasersTrap>("Laser");
    const float full = Health();
    ASSERT_TRUE(RunTo({0, 0, 3.5f}, 3, 0.2f));
    Lift();
    StepSeconds(0.3f);
    EXPECT_TRUE(GameConnector::PlayerModifiers()->Contains<ToxicCharacterModifier>()) << "standing in it poisons";
    // The volume stands at z 6 and is 0.6 deep. This run ends near z 5, out of the pool but short
    // of the volume, so the laser must still have power. The later run to 6.2 ends beyond z 6,
    // inside it.
    ASSERT_TRUE(RunTo({0, 0, 5.2f}, 3, 0.2f));
    Lift();
    const float left = Health();
    EXPECT_LT(left, full);
    EXPECT_TRUE(trap.powered) << "the volume is still ahead";
    StepSeconds(1.2f);
    EXPECT_LT(Health(), left) << "the poison ticks on after the agent has stepped out";
    StepSeconds(3);
    // Read 4.2 s after the agent left the pool. Equality over the next second means that no tick
    // is left, and also that health does not climb back by itself.
    const float cured = Health();
    StepSeconds(1);
    EXPECT_EQ(Health(), cured) << "and runs out";

    ASSERT_TRUE(RunTo({0, 0, 6.2f}, 3, 0.2f));
    Lift();
    EXPECT_FALSE(trap.powered) << "walking into the volume ran its action";
}

// Times two whole legs by the moments at which the mover's direction flips, which happens on
// arrival at an end.
TEST_F(TrapsRoad, AnObstacleTravelsEachLegAtItsSpeedAndRestsAtEachEnd) {
    PlayLevel("legs", testing::RoadLevel(R"(
        #########
        #.......#
        #.......#
        #.......#
        #########
    )",
                                         R"(
        - template: templates/world/devices/moving_obstacle
          name: Mover
          position: [-2, 0, 3]
          components: []
          override:
            "End": {position: [4, 0, 0]}
            "Block:PatrolLogic": {speed: 2, pauseTime: 0.5}
    )",
                                         R"(
        override:
          "Agent": {position: [0, 0, 1]}
    )"));
    PatrolLogic& mover = Part<PatrolLogic>("Mover");
    // Wait for the first arrival at the far end, then time the way back and out again.
    const auto waitFor = [&](bool forward) {
        // Steps until the direction matches and returns the time of that frame. If ten seconds
        // pass first it returns anyway, and the long interval then fails the timing checks.
        for (int frame = 0; frame < 10 * 60 && mover.forward != forward; ++frame) Step();
        return Time::time();
    };
    // The first leg began before the test could watch it, so its length is not measured; this wait
    // only brings the clock to a known arrival.
    waitFor(false);
    const float atFar = Time::time();
    const float atNear = waitFor(true);
    const float atFarAgain = waitFor(false);
    // A flip marks an arrival, so the time from one flip to the next is the rest followed by the
    // travel: 0.5 s, then 4 units at 2 a second, 2.5 s in all.
    EXPECT_NEAR(atNear - atFar, 2 + 0.5f, 0.05f) << "a rest of 0.5 s, then 4 units at 2 a second";
    EXPECT_NEAR(atFarAgain - atNear, 2 + 0.5f, 0.05f);
    // No frame has run since the last flip, so the block is still at its far end: -2 plus the 4 of
    // End gives 2.
    EXPECT_NEAR(mover.transform().position().x, 2, 0.05f);
}

// A floor button in the hall feeds a turret in the far room; the corridor between has a laser fan
// that only the jammer quiets.
const std::string kJammerLevel = testing::RoadLevel(kHallCorridorRoom,
                                                    R"(
    - {template: templates/world/devices/laser_trap, name: Laser, position: [0, 0, 5.5]}
    - {template: templates/enemies/security/turret, name: Turret, position: [2, 0, 10.5], rotation: 180}
    - template: templates/world/devices/floor_button
      name: Button
      position: [-2, 0, 2]
      components:
        - {type: DeviceDisabler, disableTargets: [/Turret]}
)",
                                                    testing::AgentStart(0.0f, 1.5f));

// Sets a lasting cut beside a passing one: the button takes the turret's power away, while the
// jammer affects the laser only within its radius, so the agent approaches, crosses and leaves.
TEST_F(TrapsRoad, AFloorButtonSwitchesOffATurretForGoodAndTheJammerQuietsALaserOnlyWhileTheAgentIsNear) {
    PlayLevel("jammer", kJammerLevel);
    LasersTrap& trap = Part<LasersTrap>("Laser");
    TurrelFSM& turret = *Find("Turret").Get<TurrelFSM>();
    // Without this check, a turret that never worked would pass for one that the button had
    // switched off.
    EXPECT_TRUE(turret.IsTurrelWork());
    ASSERT_TRUE(RunTo({-2, 0, 2}, 3, 0.2f));
    Lift();
    StepSeconds(0.4f);
    EXPECT_FALSE(turret.IsStateActive(TurrelFSM::State_TurrelHasPower)) << "the button cut the turret's power";

    JammerPerkBehaviour& jammer = Agent().object().Add<JammerPerkBehaviour>();
    // With a radius of 2.5, the stops below decide the outcome. At the button the agent is about 4
    // units from the laser and out of range; at z 3.4 it is 2.1 away, or 2.3 with RunTo's slack,
    // and in range; at z 9.5 it is about 4 away again.
    jammer.SetupRadius(2.5f);
    Step();
    EXPECT_FALSE(trap.jammed) << "the agent is still far from the laser";
    ASSERT_TRUE(RunTo({0, 0, 3.4f}, 3, 0.2f));
    Lift();
    StepSeconds(0.3f);
    EXPECT_TRUE(trap.jammed) << "near the laser, the jammer silences it";
    const float health = Health();
    // The whole run from 3.4 to 7.2 stays within 2.5 of the laser at 5.5, so the fan is jammed
    // from before the crossing until after it.
    ASSERT_TRUE(RunTo({0, 0, 7.2f}, 3, 0.2f));
    Lift();
    EXPECT_EQ(Health(), health) << "a jammed laser hurts no one";
    ASSERT_TRUE(RunTo({0, 0, 9.5f}, 3, 0.2f));
    Lift();
    StepSeconds(0.3f);
    EXPECT_FALSE(trap.jammed) << "out of reach, the laser works again";
    EXPECT_FALSE(turret.IsTurrelWork()) << "while the turret stays off";
}

}  // namespace
}  // namespace tf
