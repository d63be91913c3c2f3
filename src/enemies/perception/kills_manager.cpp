/*
 * Registers the alarm length as a field and, at start, picks up the player and the player's
 * attacker from the game connector.
 */
#include "enemies/perception/kills_manager.h"

#include "engine/core/type.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/weapons/attacker_module.h"
#include "player/weapons/weapon_gameplay.h"

namespace tf {

void KillsManager::Describe(Type<KillsManager>& type) {
    type.Field("alertTime", &KillsManager::alertTime);
}

}  // namespace tf

namespace tf {

void KillsManager::OnStart() {
    // Without a connector both references stay empty.
    if (!GameConnector::instance()) return;
    _player = GameConnector::Player();
    _attacker = GameConnector::PlayerAttacker();
}

}  // namespace tf
