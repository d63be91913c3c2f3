/*
 * Gives world code the player's position and a way to pay gold, checking each connector before
 * use, so a scene without one yields an empty position or no payment.
 */
#include "flow/world/world_access.h"

#include "engine/scene/transform.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_game_menu.h"

namespace tf::world_access {

std::optional<glm::vec3> PlayerPosition() {
    if (!GameConnector::instance()) return std::nullopt;
    Character* player = GameConnector::Player();
    if (!player) return std::nullopt;
    return player->transform().position();
}

void AddGold(int moneyAmount, const std::string& place) {
    if (!UIConnector::instance()) return;
    if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->AddGold(moneyAmount, place);
}

}  // namespace tf::world_access
