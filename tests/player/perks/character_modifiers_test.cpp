/*
 * Applies status modifiers to a live agent and follows their effect on speed, health, armour and
 * body tint as time passes. The module keeps references to modifiers owned by the caller, so here
 * they are locals that have to outlive their use or leave the list when destroyed. Expected values
 * depend on the agent in the level YAML, which starts with 10 health.
 */
#include "player/perks/character_modifiers.h"

#include "engine/content/asset.h"
#include "engine/render/material.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "player/perks/player_color_changer.h"
#include "player/player_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class ModifiersTest : public testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        BuildLevel();
        Step(2);
        module = GameConnector::PlayerModifiers();
        agent = GameConnector::Player();
        stats = GameConnector::PlayerStats();
        ASSERT_TRUE(module && agent && stats);
    }

    CharacterModifiersModule* module = nullptr;
    Character* agent = nullptr;
    PlayerStatsHandler* stats = nullptr;
};

// Adds nothing of its own; it exists to have a type that derives from the freeze modifier without
// being it.
class SubFreeze : public FreezeCharacterModifier {};

// Each stack takes 0.2 off the speed multiplier: 0.8, 0.6, 0.4, 0.2, and 0 at the fifth.
TEST_F(ModifiersTest, IceStacksSlowThenFreezeThenMelt) {
    FreezeCharacterModifier ice;
    for (float expected : {0.8f, 0.6f, 0.4f, 0.2f}) {
        module->Apply(ice);
        EXPECT_NEAR(agent->ForwardSpeedMultiplier(), expected, 1e-5f);
        Step(6);  // 0.1 s: well within a stack's life
    }
    module->Apply(ice);
    EXPECT_EQ(agent->ForwardSpeedMultiplier(), 0) << "five stacks freeze";
    module->Apply(ice);
    EXPECT_EQ(ice.stack, 5) << "a sixth changes nothing";
    EXPECT_EQ(module->Count(), 1u) << "the same instance is listed once";
    // The freeze lasts 3 s, so it is checked on both sides of the end, at 2.9 s and 3.1 s.
    StepSeconds(2.9f);
    EXPECT_EQ(agent->ForwardSpeedMultiplier(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(agent->ForwardSpeedMultiplier(), 1);
    EXPECT_EQ(module->Count(), 0u) << "an ended modifier leaves the list";

    module->Apply(ice);
    EXPECT_NEAR(agent->ForwardSpeedMultiplier(), 0.8f, 1e-5f) << "a fresh freeze starts from one stack";
    StepSeconds(0.55f);
    EXPECT_EQ(agent->ForwardSpeedMultiplier(), 1) << "one stack melts in half a second";
}

// Health falls from 10 to 9 on the first tick. Applying the poison again refills it to five stacks
// without a tick of its own, and those five take health from 9 to 4.
TEST_F(ModifiersTest, PoisonTicksFiveTimesOverTwoSecondsAndRefillsWithoutAnExtraTick) {
    ToxicCharacterModifier poison;
    module->Apply(poison);
    Step();
    EXPECT_FLOAT_EQ(stats->Health(), 9) << "the first tick comes at once";
    module->Apply(poison);
    EXPECT_FLOAT_EQ(stats->Health(), 9);
    EXPECT_EQ(poison.stack, 5);
    StepSeconds(2.6f);
    EXPECT_FLOAT_EQ(stats->Health(), 4);
    EXPECT_FALSE(module->Contains<ToxicCharacterModifier>());
}

// Three stacks tick at about 0, 0.5 and 1 s, all within the 1.2 s. Two points come off the armour
// and the third off health, 10 to 9.
TEST_F(ModifiersTest, PoisonOnArmourTakesArmourFirst) {
    stats->armor = 2;
    ToxicCharacterModifier poison;
    poison.maxStacks = 3;
    module->Apply(poison);
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(stats->Armor(), 0);
    EXPECT_FLOAT_EQ(stats->Health(), 9);
}

TEST_F(ModifiersTest, ContainsAsksForTheExactTypeAndAGoneOwnerDropsItsModifier) {
    {
        SubFreeze sub;
        module->Apply(sub);
        EXPECT_FALSE(module->Contains<FreezeCharacterModifier>());
        EXPECT_EQ(module->Count(), 1u);
    }
    // Leaving the scope destroyed `sub`, and the count drops at once, before the scene steps
    // again.
    EXPECT_EQ(module->Count(), 0u);
    Step();  // the module would follow the gone instance here if it kept it
    FreezeCharacterModifier ice;
    module->Apply(ice);
    EXPECT_TRUE(module->Contains<FreezeCharacterModifier>());
}

TEST_F(ModifiersTest, TheBodyTintFollowsHealthAndStatuses) {
    auto& changer = *agent->Get<PlayerColorChanger>();
    Material& tint = Assets::Load<Material>("materials/tint");
    stats->health = 5;
    EXPECT_EQ(changer.GetPlayerColor(0), Color::Hex("#FFAA0040"));
    stats->health = 8;
    EXPECT_EQ(changer.GetPlayerColor(0).a, 0);

    // The pulse starts strictly below 3. Comparing the tint at two moments ten steps apart shows
    // movement without fixing the pulse's exact shape.
    stats->health = 3;
    const Color before = tint.color();
    Step(10);
    EXPECT_EQ(tint.color(), before) << "exactly 3 does not pulse";
    stats->health = 2.5f;
    Step(10);
    const Color pulsing = tint.color();
    Step(10);
    EXPECT_NE(tint.color(), pulsing) << "below 3 it pulses";
    EXPECT_GT(tint.color().r, 0.9f);

    // The status colours with any alpha in the level YAML are fully opaque, so a strength of 0.5
    // appears directly as alpha 0.5.
    changer.ChangeSideColor(PlayerColorChanger::PlayerSideColorType::Freezed, 0.5f);
    EXPECT_FLOAT_EQ(tint.color().a, 0.5f) << "the ice tint at half strength";
}

}  // namespace
}  // namespace tf
