#include "enemies/damage/damageable2.h"
#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/guns/rifle_shoot_mod_fsm.h"
#include "enemies/perception/wandering_mod_fsm.h"
#include "engine/core/time.h"
#include "integration/road_fixture.h"
#include "player/character/player_stats_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace tf {
namespace {

/// A marksman at the far end of a hall looks down it toward a pillar; behind the pillar the
/// agent starts, in the cone's reach but out of sight. A door in the near wall leads to a room
/// that the hall cannot see into.
const std::string kWatchLevel = testing::RoadLevel(R"(
    #########
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #...#...#
    #.......#
    #.......#
    ###.#####
    #.......#
    #.......#
    #.......#
    #.......#
    #########
)",
                                                   R"(
    - template: templates/enemies/guns/marksman
      name: Marksman
      position: [0, 0, 11]
      rotation: 180
      components:
        - {type: PatrolModFSM, lookTime: 100000}
)",
                                                   testing::AgentStart(0.0f, 7.4f));

class SensesRoad : public testing::RoadTest {};

TEST_F(SensesRoad, AGuardSeesPastItsWallShootsAfterItsDelayLosesTheAgentSearchesAndGoesBack) {
    PlayLevel("watch", kWatchLevel);
    SceneObject& guard = Find("Marksman");
    EnemyFSM& machine = *guard.Get<EnemyFSM>();
    auto& rifle = *guard.Get<RifleShootModFSM>();
    PlayerStatsHandler& stats = *Agent().object().Get<PlayerStatsHandler>();
    const glm::vec3 post = guard.transform().position();
    const float health = stats.Health();

    // In reach and straight ahead of it, but behind the pillar: unseen.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        ASSERT_NE(machine.Current(), &rifle) << "seen through the wall on frame " << frame;
    }

    // Out from behind the pillar, still in the cone: seen, and shot only after the delay.
    std::optional<double> seen, hurt;
    auto watch = [&] {
        if (machine.Current() == &rifle && !seen) seen = Time::time();
        if (stats.Health() < health && !hurt) hurt = Time::time();
    };
    const glm::vec3 open(1.1f, 0, 7.4f);
    for (int frame = 0; frame < 3 * 60 && glm::length(open - AgentAt()) > 0.3f; ++frame) {
        Hold(glm::vec2(open.x - AgentAt().x, open.z - AgentAt().z));
        watch();
    }
    Lift();
    const double start = Time::time();
    while (Time::time() - start < 4 && !hurt) {
        Step();
        watch();
    }
    ASSERT_TRUE(seen) << "the agent in the open was seen";
    ASSERT_TRUE(hurt) << "the marksman fired";
    EXPECT_GE(*hurt - *seen, rifle.FireDelay() - 0.05);

    // Away through the door into the side room, out of its sight.
    ASSERT_TRUE(RunTo({-1, 0, 6.3f}, 3));
    ASSERT_TRUE(RunTo({-1, 0, 3.5f}, 3));
    ASSERT_TRUE(RunTo({3, 0, 1.5f}, 3));
    Lift();
    bool searched = false, back = false;
    for (int frame = 0; frame < 30 * 60 && !back; ++frame) {
        Step();
        if (machine.Current() == machine.GetWandering().get()) searched = true;
        if (searched && machine.Current() == machine.GetMovement().get()) back = true;
    }
    EXPECT_TRUE(searched) << "it went to look where it lost the agent";
    ASSERT_TRUE(back) << "and gave up the search";
    StepSeconds(6);
    const glm::vec3 at = guard.transform().position();
    EXPECT_LT(glm::length(glm::vec2(at.x - post.x, at.z - post.z)), 0.6f) << "back at its post";
    EXPECT_NEAR(at.y, 0, 1e-3f);
}

/// Two plain guards in one room, both looking at the far wall: the agent kills the near one from
/// behind, and the other, within earshot, turns and walks over to look.
const std::string kEarsLevel = testing::RoadLevel(testing::Room(11, 14),
                                                  R"(
    - template: templates/enemies/guard
      name: Victim
      position: [0, 0, 6]
      components:
        - {type: PatrolModFSM, lookTime: 100000}
    - template: templates/enemies/guard
      name: Listener
      position: [3, 0, 9.5]
      components:
        - {type: PatrolModFSM, lookTime: 100000}
)",
                                                  testing::AgentStart(0.0f, 1.5f));

TEST_F(SensesRoad, AGuardWithinEarshotOfAKillComesToLook) {
    PlayLevel("ears", kEarsLevel);
    Damageable2& victim = *Find("Victim").Get<Damageable2>();
    SceneObject& listener = Find("Listener");
    EnemyFSM& machine = *listener.Get<EnemyFSM>();
    const glm::vec3 kill = Find("Victim").transform().position();
    const float startDistance = glm::length(listener.transform().position() - kill);

    for (int frame = 0; frame < 4 * 60 && !victim.Died(); ++frame) {
        ASSERT_NE(machine.Current(), machine.GetWandering().get()) << "nothing to hear before the blow";
        Hold({0, 1});
    }
    ASSERT_TRUE(victim.Died());
    // Back off to the near corner, out of the way.
    RunTo({-4, 0, 1.5f}, 3);
    Lift();

    bool heard = false;
    float nearest = startDistance;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        Step();
        if (machine.Current() == machine.GetWandering().get()) heard = true;
        const glm::vec3 at = listener.transform().position();
        nearest = std::min(nearest, glm::length(glm::vec2(at.x - kill.x, at.z - kill.z)));
    }
    EXPECT_TRUE(heard) << "the blow was heard";
    EXPECT_LT(nearest, 2.2f) << "it walked over to where the guard fell";
    EXPECT_FALSE(listener.Get<Damageable2>()->Died());
}

/// A long hall: a guard at the near end for the agent to kill, and far up the hall, out of earshot,
/// a marksman walking its rounds round the hall's far half, where the body lands.
const std::string kCorpseLevel =
    testing::RoadLevel(testing::Room(15, 22), testing::kCorpseFinderCast, testing::AgentStart(0.0f, 1.5f));

TEST_F(SensesRoad, AGuardOnItsRoundsFindsTheCorpseAndComesToLook) {
    PlayLevel("corpse", kCorpseLevel);
    Damageable2& victim = *Find("Victim").Get<Damageable2>();
    SceneObject& finder = Find("Finder");
    EnemyFSM& machine = *finder.Get<EnemyFSM>();
    for (int frame = 0; frame < 4 * 60 && !victim.Died(); ++frame) Hold({0, 1});
    ASSERT_TRUE(victim.Died());
    ASSERT_NE(machine.Current(), machine.GetWandering().get()) << "too far off to hear the blow";
    RunTo({-6, 0, 1.5f}, 3);
    Lift();
    StepSeconds(3);  // the body comes to rest
    const glm::vec3 body = victim.GetRagdoll()->RootBone()->position();
    ASSERT_GT(body.y, -0.3f) << "the body is still on the floor";
    bool found = false;
    float nearest = 100;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        Step();
        if (machine.Current() == machine.GetWandering().get()) found = true;
        const glm::vec3 at = finder.transform().position();
        if (found) nearest = std::min(nearest, glm::length(glm::vec2(at.x - body.x, at.z - body.z)));
    }
    EXPECT_TRUE(found) << "it saw the body";
    EXPECT_LT(nearest, 2.5f) << "and went over to it";
}

}  // namespace
}  // namespace tf
