/*
 * Drives the player's agent through a built level by writing the shared stick and speed variables,
 * then steps the simulation and reads back position, yaw and velocity. SetUp builds the level and
 * steps twice before it asks the hub for the agent. It also switches the touch controls off,
 * because they write the same two variables and would compete with Drive.
 */
#include "player/character/character.h"

#include "engine/content/asset.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/search.h"
#include "framework/variables/variables.h"
#include "player/character/game_connector.h"
#include "player/character/player_controls.h"
#include "player/character/player_stats_handler.h"
#include "player/perks/character_modifiers.h"
#include "player/perks/player_perks_handler.h"
#include "player/player_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class CharacterTest : public testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        BuildLevel();
        Step(2);
        agent = GameConnector::Player();
        ASSERT_NE(agent, nullptr);
        // The stick is set by hand here, not by touches.
        GameConnector::PlayerControls()->SetEnabled(false);
        stick = &Assets::Load<Vector2Variable>("variables/stick");
        speed = &Assets::Load<FloatVariable>("variables/speed");
    }
    // The stick's x is world x and its y is world z, while the factor scales the run speed: {1, 0}
    // with 0.5 gives 2.5 along +x, half of the full 5.
    void Drive(glm::vec2 direction, float factor) {
        stick->SetValue(direction);
        speed->SetValue(factor);
    }
    float Yaw() const { return agent->transform().eulerAngles().y; }

    Character* agent = nullptr;
    Vector2Variable* stick = nullptr;
    FloatVariable* speed = nullptr;
};

TEST_F(CharacterTest, TheHubHandsOutThePlayersOwnComponents) {
    SceneObject& player = agent->object();
    EXPECT_EQ(GameConnector::PlayerStats(), player.Get<PlayerStatsHandler>());
    EXPECT_EQ(GameConnector::PlayerPerks(), player.Get<PlayerPerksHandler>());
    EXPECT_EQ(GameConnector::PlayerModifiers(), player.Get<CharacterModifiersModule>());
    EXPECT_EQ(GameConnector::PlayerCustomization(), nullptr) << "the perk handler names none";

    // A second hub, once enabled, is the one the accessors read.
    SceneObject& second = SceneObject::Create("Hub2", Search::FindObjectOfType<GameConnector>()->object().scene());
    // This hub is given no references, yet Player() must still return the same agent through it.
    GameConnector& hub = second.Add<GameConnector>();
    Step();
    EXPECT_EQ(GameConnector::instance().get(), &hub);
    EXPECT_EQ(GameConnector::Player(), agent);
}

TEST_F(CharacterTest, TheStartOfPlayFreesTheBodyAndADisabledBodyIgnoresTheStick) {
    EXPECT_TRUE(agent->enabled()) << "the level start frees the agent once play starts";
    agent->SetEnabled(false);
    Drive({0, 1}, 1);
    StepSeconds(0.5f);
    EXPECT_NEAR(agent->transform().position().z, 0, 1e-3f);
}

TEST_F(CharacterTest, RunsAlongTheStickAtItsSpeedAndFacesIt) {
    agent->SetEnabled(true);
    Drive({0, 1}, 1);
    StepSeconds(1);
    // One second at 5 units per second. The position builds up over the steps, so its tolerance is
    // far wider than the one on the velocity.
    EXPECT_NEAR(agent->transform().position().z, 5, 0.3f);
    EXPECT_NEAR(agent->Velocity().y, 5, 1e-4f) << "world z speed in the second component";
    EXPECT_NEAR(Yaw(), 0, 1e-3f);

    Drive({1, 0}, 0.5f);
    Step(3);
    EXPECT_NEAR(agent->Velocity().x, 2.5f, 1e-4f);
    EXPECT_NEAR(Yaw(), 90, 1e-3f);

    // Standing still it keeps facing the stick; a zero stick faces +x.
    Drive({-1, 0}, 0);
    Step(2);
    // Facing -x is a yaw of -90, which the Euler angles report as 270.
    EXPECT_NEAR(Yaw(), 270, 1e-3f);
    // The mask drops the vertical part, so only movement over the floor has to be zero.
    EXPECT_NEAR(glm::length(agent->GetVelocityRB() * glm::vec3(1, 0, 1)), 0, 1e-4f);
    Drive({0, 0}, 0);
    Step(2);
    EXPECT_NEAR(Yaw(), 90, 1e-3f);
}

TEST_F(CharacterTest, OffTheFloorItFalls) {
    agent->transform().SetPosition({30, 0.01f, 0});
    // The stick stays pushed during the drop, so the run command must not cancel the vertical
    // speed.
    Drive({1, 0}, 1);
    StepSeconds(1);
    EXPECT_LT(agent->transform().position().y, -3);
}

TEST_F(CharacterTest, CrawlingAndTheFreezeSlowTheCommand) {
    agent->SetEnabled(true);
    agent->Crawl(true);
    Drive({0, 1}, 1);
    Step(2);
    // Crawling takes the full 5 down to 3.5, and the multiplier set below then halves that to
    // 1.75, so the two slowdowns multiply.
    EXPECT_NEAR(agent->Velocity().y, 3.5f, 1e-4f);
    EXPECT_NEAR(agent->GetRunSpeed(), 3.5f, 1e-4f);
    agent->SetForwardSpeedMultiplier(0.5f);
    Step(2);
    EXPECT_NEAR(agent->Velocity().y, 1.75f, 1e-4f);
}

TEST_F(CharacterTest, KnockBackAddsToTheRunAndFadesInAboutAThirdOfASecond) {
    agent->SetEnabled(true);
    // Nothing is driven here, so the distance along x comes from the push alone.
    agent->SetPushVelocity({10, 0, 0});
    Step(3);
    EXPECT_GT(agent->PushVelocity().x, 0);
    StepSeconds(0.3f);
    // Compared exactly: the push has to end at zero and not merely come close to it.
    EXPECT_EQ(agent->PushVelocity(), glm::vec3(0));
    EXPECT_GT(agent->transform().position().x, 0.5f);
}

TEST_F(CharacterTest, StopWorksWhileDisabledAndTheEndOfPlayFreezesTheBody) {
    agent->SetEnabled(true);
    Drive({0, 1}, 1);
    Step(10);
    agent->OnGameplayEnd();
    EXPECT_FALSE(agent->enabled());
    EXPECT_EQ(speed->Value(), 0);
    EXPECT_TRUE(agent->_rb->isKinematic());
    // Read after the end of play, so any later drift of the frozen body would show.
    const float z = agent->transform().position().z;
    Step(10);
    EXPECT_NEAR(agent->transform().position().z, z, 1e-3f);
}

}  // namespace
}  // namespace tf
