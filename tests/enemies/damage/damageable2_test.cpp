/*
 * Checks what a hit does to an enemy: its health, its events, its place on the almost-killed list,
 * a shield that refuses hits by direction, and the guide opened by a first kill. The guards begin
 * with a health of 1, so damage values read as fractions of it. The registry is made after the
 * guards and a frame is stepped before the first hit. Shield and guide cases are tables, with one
 * run for each row.
 */
#include "enemies/damage/damageable2.h"

#include "enemies/damage/damage_immunity.h"
#include "enemies/enemy_fixture.h"
#include "engine/prefs/pref_store.h"
#include "flow/levels/level_manager.h"
#include "ui/hud/ui_connector.h"
#include "ui/screens/boss_overlays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf {
namespace {

class Damageable2Test : public testing::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        guard = MakeGuard("Guard", {0, 0, 0});
        MakeRegistry();
        guard.damageable->EventDamage.Add(*guard.object,
                                          [this](float d, glm::vec3) { log.push_back("damage " + std::to_string(d)); });
        // Notes the state at the moment the event fires, so the log proves that the died flag is
        // set and the machine off before listeners are called.
        guard.damageable->EventDeath.Add(*guard.object, [this](float, glm::vec3) {
            log.push_back(std::string("death, died ") + (guard.damageable->Died() ? "set" : "clear") + ", machine " +
                          (guard.fsm->enabled() ? "on" : "off"));
        });
        Step();
    }

    Guard guard;
    std::vector<std::string> log;
};

TEST_F(Damageable2Test, AHitOfTheRemainingHealthKillsWithTheMachineAlreadyOff) {
    guard.damageable->DoDamage(0.25f, {0, 0, -1}, {0, 0, 5});
    EXPECT_FLOAT_EQ(guard.damageable->Health(), 0.75f);
    // 1 - 0.25 - 0.75 leaves exactly 0, which already counts as dead. The log shows that the
    // killing hit raises the death event and no damage event.
    guard.damageable->DoDamage(0.75f, {0, 0, -1}, {0, 0, 5});
    EXPECT_FLOAT_EQ(guard.damageable->Health(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"damage 0.250000", "death, died set, machine off"}));
    EXPECT_EQ(guard.mover->disables, 2) << "the module's own switch-off and the death component's";
    EXPECT_FALSE(guard.mover->enabled());
}

TEST_F(Damageable2Test, ADeadEnemyIgnoresHitsAndStaysOnTheAlmostKilledList) {
    registry->AddToAlmostKilled(*guard.fsm);
    // 1 - 3 gives -2. Had the next hit counted, health would be -3 and the log longer than one
    // entry.
    guard.damageable->Hit(3, {0, 0, -1}, {});
    EXPECT_TRUE(registry->IsAlmostKilled(*guard.fsm)) << "a lethal hit leaves it listed";
    guard.damageable->Hit(1, {0, 0, -1}, {});
    EXPECT_FLOAT_EQ(guard.damageable->Health(), -2) << "health is not clamped, and a dead enemy takes no more";
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Damageable2Test, ANonLethalHitTakesTheEnemyOffTheAlmostKilledList) {
    registry->AddToAlmostKilled(*guard.fsm);
    // Half the health remains, so the enemy survives and the mark is removed.
    guard.damageable->Hit(0.5f, {0, 0, -1}, {});
    EXPECT_FALSE(registry->IsAlmostKilled(*guard.fsm));
}

struct ShieldCase {
    // The full width in degrees, split evenly to both sides of forward: a span of 90 covers 45 to
    // the left and 45 to the right.
    float span;
    float hitAngle;  // degrees between the hit direction and the guard's forward
    bool lands;
};

class ShieldTest : public testing::EnemyTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldTest, BlocksHitsFromWithinTheSpanAndStillClearsTheAlmostKilledMark) {
    const ShieldCase c = GetParam();
    Guard guard = MakeGuard("Shield", {0, 0, 0});
    guard.object->Add<NoHitToShield>().immunityAngleSpan = c.span;
    EnemyCollection& enemies = MakeRegistry();
    Step();
    int events = 0;
    guard.damageable->EventDeath.Add(*guard.object, [&](float, glm::vec3) { ++events; });
    enemies.AddToAlmostKilled(*guard.fsm);
    const float a = glm::radians(c.hitAngle);
    // The angle is measured from the guard's forward, +z: 0 gives x 0 and z 1, while 90 gives x 1
    // and z 0. The 0.4 of height would shift the angle if it were counted.
    const glm::vec3 direction{std::sin(a), 0.4f, std::cos(a)};  // height does not count
    // Asked before the hit, because the kill that may follow changes the guard's state.
    EXPECT_EQ(guard.damageable->CanBeHit(direction), c.lands);
    guard.damageable->DoDamage(1, direction, {});
    EXPECT_EQ(guard.damageable->Died(), c.lands);
    EXPECT_EQ(events, c.lands ? 1 : 0);
    EXPECT_EQ(enemies.IsAlmostKilled(*guard.fsm), c.lands) << "a refused hit clears the mark, a lethal one keeps it";
}

// The edge belongs to the shield: with a span of 180, a hit at 90 is refused and one at 91 lands.
// A span of 0 still refuses a hit straight along forward. For a span of 90 the rows stand one
// degree either side of the edge at 45.
INSTANTIATE_TEST_SUITE_P(Spans, ShieldTest,
                         ::testing::Values(ShieldCase{180, 0, false}, ShieldCase{180, 90, false},
                                           ShieldCase{180, -90, false}, ShieldCase{180, 91, true},
                                           ShieldCase{180, 180, true}, ShieldCase{0, 0, false}, ShieldCase{0, 1, true},
                                           ShieldCase{90, 44, false}, ShieldCase{90, 46, true}));

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// One row of saved progress and whether the first kill should then open the guide.
struct GuideCase {
    int savedLevel;
    int seenBefore;  // the saved "firstEnemyDied"
    bool opens;
};

class FirstFightGuideTest : public testing::EnemyTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(FirstFightGuideTest, OnlyTheFirstKillOfTheTutorialsFirstLevelOpensTheGuide) {
    const GuideCase c = GetParam();
    // The tutorial pack has two levels, so a saved level of 1 is still inside the tutorial but no
    // longer its first.
    WriteContent("flow/pack.yaml",
                 "type: LevelPack\nlevelsQueue: [{scene: {scenePath: a}}, {scene: {scenePath: b}}]\n");
    WriteContent("flow/flow.yaml", "type: LevelsFlow\ntutorLocationPack: {levels: [flow/pack]}\n");
    // Progress is saved before the level manager is spawned, so the manager finds it when it
    // starts.
    app().prefs().SetInt(LevelManager::CURRENT_LEVEL, c.savedLevel);
    app().prefs().SetInt(GuidFightScreen::FIRST_ENEMY_DIED, c.seenBefore);
    Spawn("name: LevelFlow\ncomponents: [{type: LevelManager, levelsFlow: flow/flow}]\n");
    SceneObject& guide = Make("Guide");
    // The guide starts switched off, so finding it active later means that the kill opened it.
    guide.SetActive(false);
    guide.Add<GuidFightScreen>();
    Make("Interface").Add<UIConnector>().guidFight = guide.Get<GuidFightScreen>();
    Guard first = MakeGuard("First", {0, 0, 2});
    Guard second = MakeGuard("Second", {2, 0, 2});
    MakeRegistry();
    Step();
    first.damageable->DoDamage(1, {}, {});
    EXPECT_EQ(guide.activeSelf(), c.opens);
    // Switched off again by hand, otherwise a guide opened by the first kill would spoil the next
    // check.
    guide.SetActive(false);
    second.damageable->DoDamage(0.5f, {}, {});
    EXPECT_FALSE(guide.activeSelf()) << "a hit that does not kill opens nothing";
}

// The guide opens for level 0 with nothing seen. Changing either the level or the seen mark alone
// keeps it shut.
INSTANTIATE_TEST_SUITE_P(Levels, FirstFightGuideTest,
                         ::testing::Values(GuideCase{0, 0, true}, GuideCase{1, 0, false}, GuideCase{0, 1, false}));

}  // namespace
}  // namespace tf
