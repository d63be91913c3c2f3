/*
 * Plays short scripted levels against the enemies' security gear: cameras, alarm lamps, siren,
 * corpse finders, turrets and the jammer perk. Each test loads its level with PlayLevel, looks
 * objects up by the names given in the level text, steers the agent with RunTo, Hold and Lift, and
 * advances the game one frame at a time with Step. Frame loops stop as soon as the awaited event
 * shows, or at a limit written as seconds times 60. The alarm is judged from outside through two
 * helpers, one asking the audio emitters and one counting lit lamps.
 */
#include "enemies/damage/damageable2.h"
#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/fsm/module_fsm.h"
#include "enemies/perception/alert_enabler.h"
#include "enemies/security/alert_camera.h"
#include "enemies/security/turrel_fsm.h"
#include "enemies/security/turrel_states.h"
#include "engine/content/asset.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/scene/search.h"
#include "engine/scene/world.h"
#include "flow/levels/level_start.h"
#include "flow/services/audio_manager.h"
#include "integration/road_fixture.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/items_collection.h"
#include "player/inventory/player_inventory.h"
#include "player/inventory/player_item.h"
#include "player/perks/player_perks_handler.h"

#include <gtest/gtest.h>

#include <optional>

namespace tf {
namespace {

/// Whether the siren plays.
bool SirenOn() {
    // The manager may be absent, which counts as silence, so the check can be made at any moment
    // of a test.
    AudioManager* audio = AudioManager::instance().get();
    if (!audio) return false;
    for (const Ref<AudioEmitter>& emitter : audio->emitters())
        if (emitter && emitter->MyPlace() == AudioPack::AudioPlace::Alert && emitter->IsPlaying()) return true;
    return false;
}

// Gives a count rather than a yes or no, so a test can tell one lamp of two from both.
int LampsLit() {
    int lit = 0;
    for (AlertLight* lamp : Search::FindObjectsOfType<AlertLight>()) lit += lamp->CurActive() ? 1 : 0;
    return lit;
}

/// A hall with two guards at their posts looking away from a door to the camera's room; the camera
/// watches the doorway from the far wall, and a closet behind a bend opens off the room's far end.
/// Two alarm lamps; the alarm lasts 4 s and a guard's search 8 s.
const std::string kCameraLevel = testing::RoadLevel(R"(
    ###########
    #.....#...#
    #.....#...#
    #.....#...#
    #.....###.#
    #.........#
    ###.#######
    #.........#
    #.........#
    #.........#
    #.........#
    #.........#
    #.........#
    #.........#
    #.........#
    #.........#
    ###########
)",
                                                    R"(
    - template: templates/enemies/security/security_camera
      name: SecurityCamera
      position: [-2, 0, 15]
      components:
        - {type: AlertCamera, arcAngle: 20}
    - {template: templates/enemies/security/alarm_lamp, name: Lamp1, position: [-4, 0, 15]}
    - {template: templates/enemies/security/alarm_lamp, name: Lamp2, position: [4, 0, 1], rotation: 180}
    - template: templates/enemies/guard
      name: West
      position: [-3, 0, 3]
      rotation: 180
      components:
        - {type: PatrolModFSM, lookTime: 100000}
    - template: templates/enemies/guard
      name: East
      position: [3, 0, 3]
      rotation: 180
      components:
        - {type: PatrolModFSM, lookTime: 100000}
)",
                                                    R"(
    override:
      "Agent": {position: [0, 0, 6]}
      "PerceptionServices:AlertEnabler": {hasAlert: true, alertTime: 4}
      "PerceptionServices:KillsManager": {alertTime: 8}
)");

class AlarmRoad : public testing::RoadTest {};

// The bottom map row is z = 0 and the middle column x = 0, so the door lies at x = -2, z = 10, and
// the closet is reached through the gap at x = 4, z = 12. The waypoints below follow these cells;
// moving a wall in the map means moving them too.
TEST_F(AlarmRoad, ACameraRaisesTheAlarmTheGuardsRoamAndGoBackAndTheAlarmEndsInTime) {
    PlayLevel("camera", kCameraLevel);
    AlertCamera& camera = *Find("SecurityCamera").Get<AlertCamera>();
    SceneObject* guards[] = {&Find("West"), &Find("East")};
    // The posts are read from the scene before anyone moves, so both leaving and returning are
    // measured from where each guard really stood.
    const glm::vec3 posts[] = {guards[0]->transform().position(), guards[1]->transform().position()};
    EXPECT_EQ(LampsLit(), 0);
    EXPECT_FALSE(SirenOn());

    // Through the door into the camera's spot, and stand there.
    ASSERT_TRUE(RunTo({-2, 0, 9}, 4));
    // This stops 2.2 units in front of the camera, which hangs at z = 15.
    ASSERT_TRUE(RunTo({-2, 0, 12.8f}, 3, 0.2f));
    Lift();
    // The wait ends on the very frame the camera alerts, so the time stored next is at most a
    // frame off; the checks on the alarm's length depend on that.
    for (int frame = 0; frame < 3 * 60 && !camera.Alerted(); ++frame) Step();
    ASSERT_TRUE(camera.Alerted()) << "the camera saw the agent";
    const double raised = Time::time();

    // Off into the closet round the bend while the guards come to look.
    ASSERT_TRUE(RunTo({-1, 0, 11}, 2));
    // The run to the closet has to end within the alarm's 4 s, because the lamps and the siren are
    // only sampled in the loop after it. The route is about 12 units long.
    ASSERT_TRUE(RunTo({4, 0, 11}, 2));
    ASSERT_TRUE(RunTo({4, 0, 13.5f}, 2));
    ASSERT_TRUE(RunTo({2, 0, 15}, 2));
    Lift();
    // Empty means the going-off has not been seen yet; once set, the time is kept, so a later dark
    // or silent frame cannot overwrite it.
    std::optional<double> lampsOff, sirenOff;
    bool lit = false, sounded = false, roamed[2] = {false, false};
    // Thirty seconds cover the 4 s alarm, the 8 s search and the walk back to the posts.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        Step();
        // Both lamps must be lit in the same frame; one after the other would not count.
        lit |= LampsLit() == 2;
        sounded |= SirenOn();
        // Dark lamps count as switched off only after they have been lit. Without that condition,
        // a first frame before they light would be taken for the end of the alarm.
        if (lit && !lampsOff && LampsLit() == 0) lampsOff = Time::time();
        if (sounded && !sirenOff && !SirenOn()) sirenOff = Time::time();
        for (int i = 0; i < 2; ++i) {
            const glm::vec3 at = guards[i]->transform().position();
            // Distance is taken on the floor plane, leaving height out. Two units is well beyond
            // the 0.6 allowed for being back at the post.
            if (glm::length(glm::vec2(at.x - posts[i].x, at.z - posts[i].z)) > 2) roamed[i] = true;
        }
    }
    EXPECT_TRUE(lit) << "both lamps lit";
    EXPECT_TRUE(sounded) << "the siren sounded";
    // Asserted rather than expected, since the next line reads the value out of the optional.
    ASSERT_TRUE(sirenOff);
    EXPECT_NEAR(*sirenOff - raised, 4, 0.1) << "the siren stops when the alarm's time is up";
    ASSERT_TRUE(lampsOff);
    // The lamps are given a window of their own, between 4 and 5 s after the alert, because they
    // go out later than the siren.
    EXPECT_GT(*lampsOff - raised, 4);
    EXPECT_LT(*lampsOff - raised, 5) << "and the lamps go dark in turn within a second";
    EXPECT_EQ(Agent().object().Get<PlayerStatsHandler>()->Health(),
              Agent().object().Get<PlayerStatsHandler>()->healthMax)
        << "the agent stayed out of sight";
    // The positions are read after the full 30 s, so a guard still searching or walking back by
    // then fails here.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(roamed[i]) << guards[i]->name() << " left its post to look";
        const glm::vec3 at = guards[i]->transform().position();
        EXPECT_LT(glm::length(glm::vec2(at.x - posts[i].x, at.z - posts[i].z)), 0.6f)
            << guards[i]->name() << " is back at its post";
    }
}

/// The camera's room with the exit lift beyond its far wall, and a lamp.
const std::string kExitLevel = testing::RoadLevel(R"(
         E
    #####.#####
    #.........#
    #.........#
    #.........#
    #.........#
    #.........#
    #.........#
    ###########
)",
                                                  R"(
    - template: templates/enemies/security/security_camera
      name: SecurityCamera
      position: [-2, 0, 6]
      components:
        - {type: AlertCamera, arcAngle: 20}
    - {template: templates/enemies/security/alarm_lamp, name: Lamp, position: [3, 0, 6]}
)",
                                                  R"(
    override:
      "Agent": {position: [0, 0, 1.5]}
      "PerceptionServices:AlertEnabler": {hasAlert: true, alertTime: 30}
      "Plan:FloorPlan":
        legend: [{key: E, object: "@templates/flow/elevator_end", offset: [0, 0.1], floor: "."}]
)");

// The alarm is set to 30 s so that its own timer cannot be what silences it. From the alert to the
// last checks at most about 7 s pass: 1 s of waiting, up to 3 s of running, up to 2 s of pushing
// into the lift and 1 s more.
TEST_F(AlarmRoad, TheAlarmStopsWhenTheLevelEnds) {
    PlayLevel("exit", kExitLevel);
    AlertCamera& camera = *Find("SecurityCamera").Get<AlertCamera>();
    ASSERT_TRUE(RunTo({-2, 0, 3.8f}, 3, 0.2f));
    Lift();
    for (int frame = 0; frame < 3 * 60 && !camera.Alerted(); ++frame) Step();
    ASSERT_TRUE(camera.Alerted());
    // The lamp and siren are checked a second after the alert, and they must be on here, or their
    // being off at the end would prove nothing.
    StepSeconds(1);
    ASSERT_EQ(LampsLit(), 1);
    ASSERT_TRUE(SirenOn());

    // The gap in the far wall is at x = 0, z = 7, so this lines the agent up just before it, and
    // holding forward then carries it into the lift at z = 8.
    ASSERT_TRUE(RunTo({0, 0, 6.5f}, 3));
    // Steering ends as soon as play is over or the siren stops, whichever comes first, and after 2
    // s at the latest.
    for (int frame = 0; frame < 2 * 60 && LevelStart::instance()->gameStarted && SirenOn(); ++frame) Hold({0, 1});
    Lift();
    // Lamps may go dark up to a second after the siren, so they need this time before the count.
    StepSeconds(1);
    EXPECT_FALSE(Agent().enabled()) << "the agent rode the lift out: gameplay is over";
    EXPECT_FALSE(SirenOn()) << "gameplay ended long before the alarm's 30 s";
    EXPECT_EQ(LampsLit(), 0);
}

/// A guard to kill at the near end of a hall with an alarm, and a marksman on its rounds up the
/// hall who finds the body; a lamp on the far wall.
const std::string kCorpseLevel =
    testing::RoadLevel(testing::Room(15, 22),
                       testing::kCorpseFinderCast +
                           "- {template: templates/enemies/security/alarm_lamp, name: Lamp, position: [0, 0, 20]}\n",
                       R"(
    override:
      "Agent": {position: [0, 0, 1.5]}
      "PerceptionServices:AlertEnabler": {hasAlert: true, alertTime: 6}
)");

TEST_F(AlarmRoad, AGuardWhoFindsACorpseRaisesTheAlarm) {
    PlayLevel("corpse", kCorpseLevel);
    Damageable2& victim = *Find("Victim").Get<Damageable2>();
    // The agent attacks by simply running up the hall into the victim, and the loop ends on the
    // frame it dies.
    for (int frame = 0; frame < 4 * 60 && !victim.Died(); ++frame) Hold({0, 1});
    ASSERT_TRUE(victim.Died());
    // The agent leaves the body for the near corner, so that what follows depends on the marksman
    // coming across the corpse.
    RunTo({-6, 0, 1.5f}, 3);
    Lift();
    EXPECT_FALSE(SirenOn()) << "the kill itself raised no alarm";
    bool rang = false;
    // Stopping at the first frame of sound makes that frame the start from which the waits below
    // are counted.
    for (int frame = 0; frame < 20 * 60 && !rang; ++frame) {
        Step();
        rang = SirenOn();
    }
    ASSERT_TRUE(rang) << "the finder reported the body";
    StepSeconds(1);
    EXPECT_EQ(LampsLit(), 1);
    // With the second already waited, this makes 7 s since the siren began: the 6 s alarm plus the
    // lamps' last second.
    StepSeconds(6);
    EXPECT_FALSE(SirenOn());
    EXPECT_EQ(LampsLit(), 0);
}

/// A turret in the middle of a hall, its circle toward the far end.
const std::string kTurretLevel = testing::RoadLevel(testing::Room(9, 12),
                                                    R"(
    - {template: templates/enemies/security/turret, name: Turret, position: [0, 0, 3]}
)",
                                                    testing::AgentStart(-3.0f, 1.5f));

// The turret stands at x = 0, z = 3, and the agent starts at x = -3, z = 1.5, behind it and
// outside the circle's sweep. The test goes through sweeping, lock-on and return in that order,
// each part starting from the state the previous one left.
TEST_F(AlarmRoad, ATurretLocksOnFiresFromAlternateBarrelsAndTurnsBack) {
    PlayLevel("turret", kTurretLevel);
    TurrelFSM& turret = *Find("Turret").Get<TurrelFSM>();
    ShootingModuleFSM& guns = *Find("Turret").Get<ShootingModuleFSM>();
    PlayerStatsHandler& stats = *Agent().object().Get<PlayerStatsHandler>();
    Transform& head = *turret.turrelObject;
    Transform& circle = turret.visionCircle->transform();

    // Sweeping, the circle follows the head across the floor.
    float least = 100, most = -100;
    // The two extremes start at impossible values, so the first frame replaces both. Five seconds
    // must be enough for the circle to pass x = -1 and x = 1.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Step();
        least = std::min(least, circle.position().x);
        most = std::max(most, circle.position().x);
        ASSERT_NEAR(circle.position().y, 0.1f, 0.02f) << "laid on the floor";
    }
    EXPECT_LT(least, -1) << "it swings to one side";
    EXPECT_GT(most, 1) << "and the other";
    // Subtracting 3 from z measures from the turret itself, so this is the circle's reach along
    // the floor.
    EXPECT_NEAR(glm::length(glm::vec2(circle.position().x, circle.position().z - 3)), 3.1f, 0.3f);

    // Into the circle: locked on, the barrels fire in turn, left first.
    const float health = stats.Health();
    std::vector<bool> barrels;
    float lastHealth = health;
    // The circle keeps moving until the turret locks on, so the agent steers toward its current
    // place each frame and stands still once within 0.4 of its centre.
    for (int frame = 0; frame < 5 * 60 && barrels.size() < 4; ++frame) {
        const glm::vec3 spot = circle.position();
        if (glm::length(glm::vec2(spot.x - AgentAt().x, spot.z - AgentAt().z)) > 0.4f)
            Hold(glm::vec2(spot.x - AgentAt().x, spot.z - AgentAt().z));
        else {
            Lift();
            Step();
        }
        // A drop in health is the sign of a shot that hit, and the barrel flag is read in that
        // same frame, before another shot can change it.
        if (stats.Health() < lastHealth) barrels.push_back(guns.LeftShoot());
        lastHealth = stats.Health();
    }
    // The whole list is compared, so too few hits within the 5 s fail as well as a wrong order.
    ASSERT_EQ(barrels, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(turret.visionCircle->color, Color::kRed);
    const glm::vec3 toAgent = glm::normalize(AgentAt() - head.position());
    // The barrels point along the head's local x axis. A dot product above 0.99 means they are
    // within about 8 degrees of the agent, height included.
    EXPECT_GT(glm::dot(head.TransformDirection({1, 0, 0}), toAgent), 0.99f) << "the guns point at the agent";

    // Out of it, and the turret turns back and sweeps again.
    ASSERT_TRUE(RunTo({-3, 0, 1.5f}, 4));
    Lift();
    // Health is read again only after the agent has left the circle, so shots that hit on the way
    // out are not held against the turret.
    lastHealth = stats.Health();
    StepSeconds(1.2f);
    EXPECT_EQ(stats.Health(), lastHealth) << "no more shots";
    EXPECT_EQ(turret.visionCircle->color, Color::kWhite);
    // Comparing with a list of one state also rules out a shooting state still running beside the
    // patrol.
    EXPECT_EQ(turret.CurrentActiveFSMs(), std::vector<IFSMState*>{turret.Patrol()});
}

/// A wide room: a turret near the east wall looking east, a camera on the far wall to the west.
const std::string kJamLevel = testing::RoadLevel(testing::Room(13, 15),
                                                 R"(
    - {template: templates/enemies/security/turret, name: Turret, position: [3, 0, 9], rotation: 90}
    - template: templates/enemies/security/security_camera
      name: SecurityCamera
      position: [-4, 0, 13]
    - {template: templates/enemies/security/alarm_lamp, name: Lamp, position: [0, 0, 13]}
)",
                                                 R"(
    override:
      "Agent": {position: [1, 0, 3]}
      "PerceptionServices:AlertEnabler": {hasAlert: true}
)");

// The three stops bracket the jammer's reach. At (1, 8) the turret is 2.2 units away and the
// camera 7.1; at (-3, 10.6) they are 6.2 and 2.6; back at (1, 3) they are 6.3 and 11.2. A reach
// below 2.6 or above 6.2 would break the checks.
TEST_F(AlarmRoad, TheJammerSwitchesTurretsAndCamerasOffOnlyWhileTheAgentIsNear) {
    PlayLevel("jam", kJamLevel);
    PlayerInventory::instance()->ApplyItem(Assets::Load<ItemsCollection>("items/catalogue").GetPerkById("perk_jammer"));
    // A frame runs with the perk already applied, so the two asserts below show that merely owning
    // it switches nothing off at a distance.
    Step();
    TurrelFSM& turret = *Find("Turret").Get<TurrelFSM>();
    AlertCamera& camera = *Find("SecurityCamera").Get<AlertCamera>();
    ASSERT_TRUE(turret.IsTurrelWork());
    ASSERT_TRUE(camera.Active());

    ASSERT_TRUE(RunTo({1, 0, 8}, 3));
    EXPECT_FALSE(turret.IsTurrelWork()) << "the turret near the agent is jammed";
    EXPECT_FALSE(turret.visionCircle->object().activeSelf());
    EXPECT_TRUE(camera.Active()) << "the far camera is not";

    // Into the camera's spot: jammed on the way, it sees nothing.
    ASSERT_TRUE(RunTo({-3, 0, 10.6f}, 3));
    Lift();
    // Two seconds in front of a working camera would give it time to see the agent, so staying
    // unalerted here is down to the jamming.
    StepSeconds(2);
    EXPECT_TRUE(turret.IsTurrelWork()) << "working again once the agent has gone";
    EXPECT_FALSE(camera.Active());
    EXPECT_FALSE(camera.Alerted());
    EXPECT_EQ(LampsLit(), 0);

    ASSERT_TRUE(RunTo({1, 0, 3}, 3));
    Lift();
    EXPECT_TRUE(camera.Active());
    EXPECT_TRUE(turret.IsTurrelWork());
}

}  // namespace
}  // namespace tf
