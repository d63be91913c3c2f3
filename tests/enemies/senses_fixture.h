#pragma once

#include "enemies/perception/noise_transmitter.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/timers/singleton_timer.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "player/perks/player_perks_handler.h"
#include "support/game_fixture.h"

#include <vector>

namespace tf::testing {

/// A level stripped to what the guards' senses use: the timer and noise services, an agent on
/// its hub (standing 3 ahead of the origin unless moved), and walls on demand.
class SensesTest : public GameTest {
protected:
    static constexpr int kWallLayer = 8;

    void SetUp() override {
        GameTest::SetUp();
        Make("Timers").Add<SingletonTimer>();
        noise = &Make("Noise").Add<NoiseTransmitter>();
        agent = &Make("Agent");
        agent->transform().SetPosition({0, 0, 3});
        agent->Add<CapsuleCollider>();
        character = &agent->Add<Character>();
        perks = &agent->Add<PlayerPerksHandler>();
        stats = &agent->Add<PlayerStatsHandler>();
        Make("Hub").Add<GameConnector>();
        Step();
        character->SetEnabled(true);  // the level start frees it in a real level
    }

    SceneObject& MakeWall(glm::vec3 position, glm::vec3 size) {
        SceneObject& wall = Make("Wall");
        wall.SetLayer(kWallLayer);
        wall.transform().SetPosition(position);
        wall.Add<BoxCollider>().SetSize(size);
        return wall;
    }

    NoiseTransmitter* noise = nullptr;
    SceneObject* agent = nullptr;
    Character* character = nullptr;
    PlayerPerksHandler* perks = nullptr;
    PlayerStatsHandler* stats = nullptr;
};

}  // namespace tf::testing
