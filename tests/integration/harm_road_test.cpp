#include "engine/animation/ragdoll.h"
#include "engine/physics/rigidbody.h"
#include "integration/road_fixture.h"
#include "player/character/player_stats_handler.h"
#include "player/perks/character_modifiers.h"

#include <gtest/gtest.h>

#include <string>

namespace tf {
namespace {

/// One room with one guard of the given template facing the agent 3.5 away, in the open.
std::string FacingLevel(const std::string& guard) {
    return testing::RoadLevel(R"(
        #########
        #.......#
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
                              "- template: " + guard +
                                  "\n"
                                  "  name: Shooter\n"
                                  "  position: [0, 0, 7.5]\n"
                                  "  rotation: 180\n"
                                  "  components:\n"
                                  "    - {type: PatrolModFSM, lookTime: 100000}\n",
                              R"(
        override:
          "Agent": {position: [0, 0, 4]}
    )");
}

class HarmRoad : public testing::RoadTest {
protected:
    PlayerStatsHandler& Stats() { return *Agent().object().Get<PlayerStatsHandler>(); }
    /// Runs until the agent's health or armour changes, for at most `seconds`.
    bool UntilHurt(float seconds) {
        const float health = Stats().Health(), armor = Stats().Armor();
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Step();
            if (Stats().Health() != health || Stats().Armor() != armor) return true;
        }
        return false;
    }
};

class EachGun : public HarmRoad, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachGun, HurtsTheAgentItSees) {
    PlayLevel("gun", FacingLevel(GetParam()));
    ASSERT_EQ(Stats().Health(), 10);
    ASSERT_TRUE(UntilHurt(6)) << GetParam() << " never hurt the agent in front of it";
    EXPECT_LT(Stats().Health(), 10);
    EXPECT_FALSE(Stats().Dead());
}

INSTANTIATE_TEST_SUITE_P(Guns, EachGun,
                         ::testing::Values("templates/enemies/guns/trooper", "templates/enemies/guns/shotgunner",
                                           "templates/enemies/guns/heavy", "templates/enemies/guns/marksman",
                                           "templates/enemies/guns/shield_rifle", "templates/enemies/guns/grenadier"));

TEST_F(HarmRoad, ArmourTakesAHitBeforeHealthAndAKillingHitLeavesARagdoll) {
    app().prefs().SetFloat("G_Armor", 1);
    app().prefs().SetFloat("G_Health", 1);
    PlayLevel("armour", FacingLevel("templates/enemies/guns/marksman"));
    ASSERT_EQ(Stats().Armor(), 1);
    ASSERT_EQ(Stats().Health(), 1);

    ASSERT_TRUE(UntilHurt(4));
    EXPECT_EQ(Stats().Armor(), 0) << "the armour took the rifle's one point";
    EXPECT_EQ(Stats().Health(), 1);
    EXPECT_FALSE(Stats().Dead());

    ASSERT_TRUE(UntilHurt(4));
    EXPECT_TRUE(Stats().Dead());
    Step(2);
    EXPECT_FALSE(Agent().enabled()) << "the dead body no longer runs";
    Ragdoll* ragdoll = Agent().object().Get<Ragdoll>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->simulated()) << "the agent falls as a ragdoll";
    StepSeconds(3);
    EXPECT_GT(Stats().RootBone()->transform().position().y, -0.3f) << "and lies on the floor";
}

/// An empty room for the statuses; no guard.
const std::string kEmptyLevel = testing::RoadLevel(testing::Room(15, 7),
                                                   R"(

)",
                                                   testing::AgentStart(-5, 3));

// Nothing in the game's content applies the statuses yet (the sprays and poison zones come
// later), so the test puts them on the real agent and plays it by touch.
TEST_F(HarmRoad, IceSlowsTheRunAndPoisonTicksItsDamageThenStops) {
    PlayLevel("statuses", kEmptyLevel);
    // The speed over half a second of a run to the right, once turned that way.
    auto run = [&] {
        for (int frame = 0; frame < 15; ++frame) Hold({1, 0});
        const glm::vec3 from = AgentAt();
        for (int frame = 0; frame < 30; ++frame) Hold({1, 0});
        const glm::vec3 to = AgentAt();
        Lift();
        Step(20);
        return (to.x - from.x) / 0.5f;
    };
    const float free = run();
    ASSERT_GT(free, 3.5f);

    FreezeCharacterModifier ice;
    ice.tickDuration = 100;  // no melting during the measurement
    ice.slowPerStack = 0.2f;
    ice.maxStacks = 5;
    CharacterModifiersModule& statuses = *Agent().object().Get<CharacterModifiersModule>();
    statuses.Apply(ice);
    statuses.Apply(ice);
    Drag({-1, 0}, 0.5f);  // back toward the start of the stretch
    const float slowed = run();
    EXPECT_NEAR(slowed / free, 0.6f, 0.08f) << "two stacks take 40 % off";

    ToxicCharacterModifier poison;
    poison.tickDuration = 0.5f;
    poison.damage = 0.5f;
    poison.maxStacks = 4;
    statuses.Apply(poison);
    StepSeconds(1.2f);
    const float during = Stats().Health();
    EXPECT_LT(during, 10);
    EXPECT_GT(during, 8);
    StepSeconds(3);
    EXPECT_FLOAT_EQ(Stats().Health(), 8) << "four ticks of half a point, then no more";
    EXPECT_FALSE(Stats().Dead());
}

}  // namespace
}  // namespace tf
