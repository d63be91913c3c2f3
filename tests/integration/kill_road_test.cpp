/*
 * Plays the automatic attack from the approach to its aftermath: the agent runs up behind a guard
 * that looks away, and the kill comes from holding the finger forward alone. One test then follows
 * the coins until they are gone and compares the balance, also after a restart; another follows
 * the ragdoll's hips and checks where the body ends up. Both measure distance from the guard's
 * place before the blow, so that place has to be read before the run starts.
 */
#include "enemies/damage/damageable2.h"
#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/damage/loot_on_death.h"
#include "enemies/fsm/enemy_collection.h"
#include "engine/animation/ragdoll.h"
#include "engine/physics/rigidbody.h"
#include "integration/road_fixture.h"
#include "player/character/player_stats_handler.h"
#include "player/weapons/attacker_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tf {
namespace {

/// One room, the agent at the near wall and one guard in the middle looking away from it, at the
/// far wall: the agent runs straight in behind it.
const std::string kLevel = testing::RoadLevel(testing::Room(9, 13),
                                              R"(
    - template: templates/enemies/guard
      name: Victim
      position: [0, 0, 7]
      components:
        - {type: PatrolModFSM, lookTime: 100000}
)",
                                              testing::AgentStart(0, 2));

class KillRoad : public testing::RoadTest {};

TEST_F(KillRoad, TheRigAloneArmsTheAgent) {
    // The level adds no objects to its one-row room, so the weapon has to come with what a road
    // level holds by default.
    PlayLevel("bare", testing::RoadLevel(R"(
        #####
        #...#
        #####
    )"));
    AttackerModule* attack = GameConnector::PlayerAttacker();
    ASSERT_NE(attack, nullptr);
    EXPECT_NE(attack->Weapon(), nullptr);
}

TEST_F(KillRoad, ADragInBehindAGuardKillsItAndItsCoinsLandInTheSavedBalanceOnce) {
    PlayLevel("kill", kLevel);
    SceneObject& guard = Find("Victim");
    Damageable2& health = *guard.Get<Damageable2>();
    LootOnDeath& loot = *guard.Get<LootOnDeath>();
    const glm::vec3 post = guard.transform().position();
    const int before = Balance();
    const int coins = loot.CoinCount();
    ASSERT_EQ(coins, 3);
    // These handles are taken while the guard lives and turn false once their coin is destroyed,
    // which is how the loop below tells that a coin has gone.
    std::vector<Ref<Rigidbody>> drops = loot.Coins();
    ASSERT_EQ(static_cast<int>(drops.size()), coins);

    // Up the screen, into the guard's back: the automatic attack does the rest.
    for (int frame = 0; frame < 4 * 60 && !health.Died(); ++frame) Hold({0, 1});
    // The run stops on the death or after 240 frames, so this check tells a kill from a timeout.
    ASSERT_TRUE(health.Died()) << "the agent came within reach and the attack struck";
    Lift();
    EXPECT_EQ(Agent().object().Get<PlayerStatsHandler>()->Health(), 10) << "coming from behind costs nothing";

    Ragdoll* ragdoll = guard.Get<Ragdoll>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->simulated()) << "the guard falls as a ragdoll";

    // The coins scatter from the body, then fly home and pay; each pays once.
    float farthest = 0;
    bool allGone = false;
    for (int frame = 0; frame < 5 * 60 && !allGone; ++frame) {
        Step();
        // Reset on each frame: the flag stays true only if no coin is left, and a single living
        // one clears it and keeps the loop going.
        allGone = true;
        for (const Ref<Rigidbody>& coin : drops) {
            if (!coin) continue;
            allGone = false;
            const glm::vec3 at = coin->transform().position();
            // Height is left out, so a coin that only hops upward doesn't count as thrown: 3
            // across, 4 along and 2 up from the post gives 5.
            farthest = std::max(farthest, glm::length(glm::vec2(at.x - post.x, at.z - post.z)));
        }
    }
    EXPECT_TRUE(allGone) << "every coin reached the agent";
    EXPECT_GT(farthest, 0.5f) << "the coins were thrown out of the body";
    EXPECT_EQ(Balance(), before + coins);
    // Two more seconds give a late second payment time to show up in the balance.
    StepSeconds(2);
    EXPECT_EQ(Balance(), before + coins) << "no coin paid twice";

    // The balance is in the store on disk: a restarted game reads it back.
    RestartGame();
    EXPECT_EQ(Balance(), before + coins);
}

TEST_F(KillRoad, TheStruckBodyLandsAndComesToRestInsideTheRoom) {
    PlayLevel("throw", kLevel);
    SceneObject& guard = Find("Victim");
    Damageable2& health = *guard.Get<Damageable2>();
    const glm::vec3 post = guard.transform().position();
    for (int frame = 0; frame < 4 * 60 && !health.Died(); ++frame) Hold({0, 1});
    ASSERT_TRUE(health.Died());
    Lift();
    const Transform& hips = *health.GetRagdoll()->RootBone();
    float highest = 0;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        // All 300 frames run with no early exit, so the peak covers the whole flight, while the
        // checks on the floor, the walls and rest read only the final state.
        Step();
        highest = std::max(highest, hips.position().y);
    }
    EXPECT_LT(highest, 1.8f) << "over the walls";
    EXPECT_GT(hips.position().y, 0.02f) << "under the floor";
    EXPECT_LT(std::abs(hips.position().x), 3.8f);
    EXPECT_LT(hips.position().z, 11.8f) << "out of the room";
    EXPECT_GT(glm::length(glm::vec2(hips.position().x - post.x, hips.position().z - post.z)), 0.5f)
        << "thrown along the blow";
    EXPECT_TRUE(guard.Get<Ragdoll>()->atRest());
}

}  // namespace
}  // namespace tf
