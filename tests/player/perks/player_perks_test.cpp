#include "player/perks/player_perks_handler.h"

#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "engine/render/renderer.h"
#include "player/character/character.h"
#include "player/character/floating_joystick.h"
#include "player/character/game_connector.h"
#include "player/player_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

/// A guard that stands still: only its place in the registry's events matters here.
class StillEnemy : public EnemyFSM {
public:
    void Cycle(float) override {}
};

/// The on-screen stick with its direction set by hand.
class HeldStick : public FloatingJoystick {
public:
    void Hold(glm::vec2 direction) { input_ = direction; }
};

class PerksTest : public testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        BuildLevel("- {type: MeshRenderer}");
        Step(2);
        stick = &SceneObject::Create("Stick", GameConnector::Player()->object().scene()).Add<HeldStick>();
        perks = GameConnector::PlayerPerks();
        ASSERT_NE(perks, nullptr);
        Step();
    }

    HeldStick* stick = nullptr;
    PlayerPerksHandler* perks = nullptr;
};

TEST_F(PerksTest, HidesOnlyAfterAFirstMoveWhenTheStickRests) {
    perks->canHide = true;
    Step(3);
    EXPECT_TRUE(perks->visible) << "no move yet in this level";
    stick->Hold({0.5f, 0});
    Step();
    stick->Hold({0.01f, -0.01f});  // exactly the rest threshold
    Step();
    EXPECT_FALSE(perks->visible);
    EXPECT_FALSE(perks->Detectable());
    EXPECT_FALSE(GameConnector::Player()->Get<MeshRenderer>()->enabled());
    stick->Hold({0, 0.2f});
    Step();
    EXPECT_TRUE(perks->visible);
    EXPECT_TRUE(GameConnector::Player()->Get<MeshRenderer>()->enabled());
}

TEST_F(PerksTest, WithoutTheStealthPerkTheAgentNeverHides) {
    stick->Hold({0.5f, 0});
    Step();
    stick->Hold({0, 0});
    Step(3);
    EXPECT_TRUE(perks->visible);
}

TEST_F(PerksTest, DisguiseHidesFromDetectionAndSpeedPerksCompound) {
    perks->Disguised = true;
    EXPECT_TRUE(perks->visible);
    EXPECT_FALSE(perks->Detectable());
    perks->MultRunSpeed(1.25f);
    perks->MultRunSpeed(1.25f);
    EXPECT_NEAR(GameConnector::Player()->BaseForwardSpeed(), 5 * 1.5625f, 1e-4f);
}

/// A strike about to start, announced through the enemy registry, shows a hiding agent and keeps it
/// from hiding again for a second, even with the stick at rest.
TEST_F(PerksTest, AStrikeAboutToStartShowsTheAgentForASecond) {
    SceneObject& guard = SceneObject::Create("Guard", GameConnector::Player()->object().scene());
    EnemyFSM& enemy = guard.Add<StillEnemy>();
    // The registry that the handler listens to has to be there when the handler starts.
    SceneObject& agent = SpawnInLevel(R"(
        name: Agent2
        components:
          - {type: EnemyCollection}
          - {type: PlayerPerksHandler}
        )");
    PlayerPerksHandler& hider = *agent.Get<PlayerPerksHandler>();
    Step();
    hider.canHide = true;
    stick->Hold({0.5f, 0});
    Step();
    stick->Hold({0, 0});
    Step();
    ASSERT_FALSE(hider.visible);

    EnemyCollection::instance()->RaisePrehitEvent(enemy);
    EXPECT_TRUE(hider.visible);
    StepSeconds(0.9f);
    EXPECT_TRUE(hider.visible) << "hiding is paused for 1 s";
    StepSeconds(0.2f);
    EXPECT_FALSE(hider.visible);
}

}  // namespace
}  // namespace tf
