/*
 * Checks how PlayerStatsHandler takes hits, dies, revives, spends ammunition and saves its values.
 * SetUp records the damage and death events, so the tests can compare what was raised with the
 * fields and the stored preferences. Death comes a frame after the lethal hit, which is why tests
 * step before counting it. Once the level's finish event has fired, damage no longer changes or
 * saves anything.
 */
#include "player/character/player_stats_handler.h"

#include "engine/application.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/pref_store.h"
#include "flow/levels/level_end.h"
#include "flow/levels/level_start.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/perks/character_modifiers.h"
#include "player/player_fixture.h"
#include "ui/hud/health_bar_ui.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class PlayerStatsTest : public testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        BuildLevel();
        Step(2);
        stats = GameConnector::PlayerStats();
        ASSERT_NE(stats, nullptr);
        stats->EventDamage.Add(*stats, [this](bool direct) { damages.push_back(direct); });
        stats->EventDeath.Add(*stats, [this] { ++deaths; });
    }
    PrefStore& prefs() { return app().prefs(); }

    PlayerStatsHandler* stats = nullptr;
    std::vector<bool> damages;
    int deaths = 0;
};

TEST_F(PlayerStatsTest, OnePointOfArmourTakesAWholeHit) {
    struct Case {
        float armor, damage, armorAfter, healthAfter;
    };
    // Armour of one or more gives up a single point and stops the whole hit, so 1 against 5 leaves
    // the health at 10. Less than a point shrinks by the damage, 0.5 - 0.3 = 0.2, and stops at
    // zero, but what exceeds it still doesn't reach the health. Only without armour does the hit
    // count: 10 - 2.5 = 7.5.
    for (const Case& c :
         {Case{1, 5, 0, 10}, Case{0.5f, 0.3f, 0.2f, 10}, Case{0.5f, 2, 0, 10}, Case{0, 2.5f, 0, 7.5f}}) {
        stats->health = 10;
        stats->armor = c.armor;
        stats->GetHit(c.damage, glm::vec3(0));
        EXPECT_NEAR(stats->Armor(), c.armorAfter, 1e-5f) << "armour " << c.armor << ", hit " << c.damage;
        EXPECT_NEAR(stats->Health(), c.healthAfter, 1e-5f) << "armour " << c.armor << ", hit " << c.damage;
        EXPECT_NEAR(prefs().GetFloat("G_Health"), c.healthAfter, 1e-5f) << "saved at once";
        EXPECT_NEAR(prefs().GetFloat("G_Armor"), c.armorAfter, 1e-5f);
    }
    // Hits that the armour took entirely raise the event too.
    EXPECT_EQ(damages, (std::vector<bool>{true, true, true, true}));
    stats->GetHitIndirect(1);
    EXPECT_FALSE(damages.back()) << "a status's damage is indirect";
}

TEST_F(PlayerStatsTest, TheKillingHitDiesANextFrameOnceAndRaisesNoDamage) {
    stats->health = 1;
    stats->GetHit(3, glm::vec3(0, 0, 4));
    EXPECT_TRUE(stats->Dead());
    EXPECT_EQ(deaths, 0) << "the death event waits one frame";
    EXPECT_TRUE(damages.empty());
    // This comes before the pending death has run, so the handler has to know already that the
    // player is dead.
    stats->GetHit(3, glm::vec3(0));
    Step(2);
    EXPECT_EQ(deaths, 1) << "a second lethal hit starts no second death";
    // Death leaves the game at half speed and disables both the handler and the agent.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FALSE(stats->enabled());
    EXPECT_FALSE(GameConnector::Player()->enabled());
}

TEST_F(PlayerStatsTest, ReviveHealsToFullAndKeepsArmourWithinItsCap) {
    stats->healthMax = 5;
    stats->armor = 2;
    // Half a point of health is less than the first hit, so surviving it shows that the armour
    // stood in. The second hit meets no armour and kills.
    stats->health = 0.5f;
    stats->GetHit(1.5f, glm::vec3(0));  // armour takes it
    stats->armor = 0;
    stats->GetHit(1.5f, glm::vec3(0));
    // The death has to run its course before Revive, or there would be nothing for it to undo.
    Step(2);
    ASSERT_EQ(deaths, 1);
    stats->Revive();
    EXPECT_FALSE(stats->Dead());
    EXPECT_TRUE(stats->enabled());
    // Full health means healthMax, which is 5 here and not the usual 10.
    EXPECT_FLOAT_EQ(stats->Health(), 5);
    EXPECT_FLOAT_EQ(prefs().GetFloat("G_Health"), 5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.1f);
}

TEST_F(PlayerStatsTest, FallingOutOfTheLevelKills) {
    GameConnector::Player()->transform().SetPosition({0, -31, 0});
    // Enough steps for the depth to be noticed and for the delayed death event to follow.
    Step(3);
    EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerStatsTest, ResetStateChangesOnlyTheSavedValues) {
    stats->GetHit(4, glm::vec3(0));
    stats->ResetState();
    // The hit leaves 10 - 4 = 6 in the live value, while the store is back at 10. ResetState
    // therefore doesn't heal the player in the scene.
    EXPECT_FLOAT_EQ(stats->Health(), 6);
    EXPECT_FLOAT_EQ(prefs().GetFloat("G_Health"), 10);
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_FLOAT_EQ(prefs().GetFloat("G_Armor", -1), 0);
}

TEST_F(PlayerStatsTest, SpendingTheLastRoundsSavesNoneAndReportsIt) {
    std::vector<int> counts;
    stats->EventAmmoChange.Add(*stats, [&](int n) { counts.push_back(n); });
    stats->ammo = 2;
    // Asks for one round more than there is: the count stops at 0 instead of going to -1, and the
    // event reports 0 once.
    stats->ReduceAmmo(3);
    EXPECT_EQ(stats->Ammo(), 0);
    EXPECT_EQ(prefs().GetInt("G_Ammo", -1), 0);
    EXPECT_EQ(counts, std::vector<int>{0});
}

TEST_F(PlayerStatsTest, TheBarFadesAfterAHitOnceThePlayerHasMovedAndStaysUpWhenHealthIsLow) {
    SceneObject& object = SpawnInLevel(R"(
        name: Bar
        components:
          - type: HealthBarUI
            barBack: Back
            bars: [{bar: Fill}, {bar: Fill}, {bar: Fill}, {bar: Fill}]
        children:
          - {name: Back, components: [{type: SpriteRenderer}]}
          - {name: Fill, components: [{type: SpriteRenderer}]}
    )");
    HealthBarUI& bar = *object.Get<HealthBarUI>();
    stats->healthBar = &bar;
    stats->GetHit(1, glm::vec3(0));
    StepSeconds(3);
    EXPECT_FALSE(bar.isFaded()) << "the time counts only once the player has touched the stick";
    LevelStart::instance()->PlayerStarted = true;
    // Counted from the moment the flag is set, 1.5 s is still under the two seconds and the
    // further second passes them.
    StepSeconds(1.5f);
    EXPECT_FALSE(bar.isFaded());
    StepSeconds(1);
    EXPECT_TRUE(bar.isFaded()) << "two seconds after the hit";

    // The hit takes 3.5 down to 2.5, below the limit of 3, so even five seconds don't fade the
    // bar.
    stats->health = 3.5f;
    stats->GetHit(1, glm::vec3(0));
    StepSeconds(5);
    EXPECT_FALSE(bar.isFaded()) << "below 3 the bar stays up";
}

TEST_F(PlayerStatsTest, OncePlayHasEndedNothingHurtsOrKills) {
    stats->health = 1;
    ToxicCharacterModifier poison;
    // Applied while play is still on, so its ticks fall due after the end.
    GameConnector::PlayerModifiers()->Apply(poison);
    LevelEnd::instance()->gameplayFinishedEvent.Invoke();
    StepSeconds(3);
    stats->GetHit(5, glm::vec3(0));
    Step(2);
    EXPECT_FLOAT_EQ(stats->Health(), 1) << "neither the late poison tick nor the late grenade";
    EXPECT_FALSE(stats->Dead());
    EXPECT_EQ(deaths, 0);
    // Reading back the default shows that the key was never written.
    EXPECT_FLOAT_EQ(prefs().GetFloat("G_Health", -1), -1) << "nothing saved over the progress";
}

TEST_F(PlayerStatsTest, TheEndOfPlayFreezesTheBody) {
    Character* agent = GameConnector::Player();
    agent->SetEnabled(true);
    // Raised through the level's event, so this also covers the agent's subscription to it.
    LevelEnd::instance()->gameplayFinishedEvent.Invoke();
    EXPECT_FALSE(agent->enabled());
    EXPECT_TRUE(agent->_rb->isKinematic());
}

}  // namespace
}  // namespace tf
