/*
 * Tests the registry's searches by distance, life and line of sight, and its count of kills, on
 * three guards around the origin. Near and Tied are both exactly 3 units away, which shows how
 * ties and strict limits are settled, and Far is 6 away on the other side. SetUp makes the guards
 * before the registry, which has to find them, and runs a frame before a test asks anything.
 */
#include "enemies/fsm/enemy_collection.h"

#include "enemies/enemy_fixture.h"
#include "framework/variables/variables.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class EnemyCollectionTest : public testing::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        near = MakeGuard("Near", {0, 0, 3});
        tied = MakeGuard("Tied", {3, 0, 0});
        far = MakeGuard("Far", {0, 0, -6});
        // With all layers in the mask, the walls that the tests put on the default layer count as
        // blocking sight.
        MakeRegistry().blockedMask = kAllLayers;
        Step();
    }

    Guard near, tied, far;
};

TEST_F(EnemyCollectionTest, NearestSkipsTheDeadTheAlmostKilledAndTheHiddenAndKeepsTheFirstOfATie) {
    EXPECT_EQ(registry->GetNearest({0, 0, 0}, false), near.fsm) << "of two at 3 units the one listed first wins";
    registry->AddToAlmostKilled(*near.fsm);
    registry->AddToAlmostKilled(*near.fsm);
    EXPECT_EQ(registry->GetNearest({0, 0, 0}, false), tied.fsm);
    tied.damageable->DoDamage(1, {1, 0, 0}, {});
    EXPECT_EQ(registry->GetNearest({0, 0, 0}, false), far.fsm);
    // The wall crosses the line from the origin to Far at half its length. Near and Tied are
    // already ruled out, so no candidate is left.
    MakeWall({0, 1, -3}, {4, 2, 0.3f});
    EXPECT_EQ(registry->GetNearest({0, 0, 0}, false), nullptr) << "the last one is behind a wall";
    EXPECT_EQ(registry->Nearest(), nullptr);
    registry->DeleteFromAlmostKilled(*near.fsm);
    registry->DeleteFromAlmostKilled(*near.fsm);
    EXPECT_EQ(registry->GetNearest({0, 0, 0}, false), near.fsm) << "one removal clears the single entry";
    // Near stands at z 3, exactly 1000 from this point, so the limit itself is already too far.
    EXPECT_EQ(registry->GetNearest({0, 0, 1003}, false), nullptr) << "nothing 1000 or more away";
}

TEST_F(EnemyCollectionTest, RadiusQueriesAreStrictAndCanIncludeTheDead) {
    far.damageable->DoDamage(1, {0, 0, 1}, {});
    // Both guards at distance 3 are left out by a radius of 3, because the comparison is strict.
    EXPECT_EQ(registry->GetEnemies({0, 0, 0}, 3, false, false), (std::vector<EnemyFSM*>{}));
    EXPECT_EQ(registry->GetEnemies({0, 0, 0}, 6.01f, false, false),
              (std::vector<EnemyFSM*>{near.fsm, tied.fsm, far.fsm}));
    EXPECT_EQ(registry->GetEnemies({0, 0, 0}, 6.01f, false, true), (std::vector<EnemyFSM*>{near.fsm, tied.fsm}));
    MakeWall({0, 1, 1.5f}, {4, 2, 0.3f});
    EXPECT_EQ(registry->GetEnemies({0, 0, 0}, 6.01f, true, false), (std::vector<EnemyFSM*>{tied.fsm, far.fsm}));
    // Near is behind the wall, and Far is dead as well as out of range, which leaves Tied.
    const std::vector<ITargetable*> targets = registry->GetTargetables({0, 0, 0}, 3.5f, true, true);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], tied.damageable);
    EXPECT_EQ(EnemyCollection::AllTargetables().size(), 3u);
}

TEST_F(EnemyCollectionTest, EachKillRaisesTheEventAndCountsDownTheEnemiesLeft) {
    std::vector<EnemyFSM*> killed;
    registry->AddKillListener(*near.object, [&](EnemyFSM& enemy) { killed.push_back(&enemy); });
    int hurt = 0;
    registry->AddDamageListener(*near.object, [&](EnemyFSM&) { ++hurt; });
    EXPECT_EQ(registry->GetEnemiesAliveCnt(), 3);
    near.damageable->DoDamage(0.5f, {}, {});
    EXPECT_EQ(hurt, 1);
    near.damageable->DoDamage(0.5f, {}, {});
    // Damage 2 against health 1 is more than needed and still counts as one kill, so 3 - 2 = 1
    // enemy is left.
    far.damageable->DoDamage(2, {}, {});
    EXPECT_EQ(killed, (std::vector<EnemyFSM*>{near.fsm, far.fsm}));
    EXPECT_EQ(registry->killsN.Value(), 2);
    EXPECT_EQ(registry->GetEnemiesAliveCnt(), 1);
}

}  // namespace
}  // namespace tf
