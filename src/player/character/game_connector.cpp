/*
 * Finds the player's character once, when the hub is created, and keeps references to the
 * components its object carries. The static accessors go through Hub() to that one instance and
 * hand back the kept pointer, so a component the player lacks comes out as null. The controls and
 * the progress row are not looked up here: they are the fields bound by name in Describe.
 */
#include "player/character/game_connector.h"

#include "engine/core/codec.h"
#include "engine/scene/search.h"
#include "flow/levels/level_start.h"
#include "flow/world/key_on_character.h"
#include "player/character/character.h"
#include "player/character/character_customization.h"
#include "player/character/player_controls.h"
#include "player/character/player_stats_handler.h"
#include "player/perks/character_modifiers.h"
#include "player/perks/player_perks_handler.h"
#include "player/weapons/attacker_module.h"
#include "player/weapons/weapon_gameplay.h"

namespace tf {

void GameConnector::Describe(Type<GameConnector>& type) {
    type.Field("levelProgressNodeHandler", &GameConnector::levelProgressNodeHandler);
    type.Field("_playerControls", &GameConnector::_playerControls);
}

GameConnector& GameConnector::Hub() {
    return instance().Follow();
}

void GameConnector::OnCreate() {
    Character* player = nullptr;
    // Characters that are inactive, or sit under an inactive parent, are passed over; the first
    // active one in search order wins.
    for (Character* candidate : Search::FindObjectsOfType<Character>())
        if (candidate->object().activeInHierarchy()) {
            player = candidate;
            break;
        }
    // Stored before the test, so without an active character the reference is empty and the
    // component lookups are skipped.
    _player = player;
    if (!player) return;
    SceneObject& body = player->object();
    _playerAttacker = body.Get<AttackerModule>();
    _playerStats = body.Get<PlayerStatsHandler>();
    _playerPerks = body.Get<PlayerPerksHandler>();
    // The look is the one the perk handler names, whatever else the object carries.
    if (PlayerPerksHandler* perks = _playerPerks.get()) _playerCustomization = perks->customization;
    _playerKeyOnChar = body.Get<KeyOnCharacter>();
    _playerModifiers = body.Get<CharacterModifiersModule>();
}

Character* GameConnector::Player() {
    return Hub()._player.get();
}
PlayerPerksHandler* GameConnector::PlayerPerks() {
    return Hub()._playerPerks.get();
}
PlayerStatsHandler* GameConnector::PlayerStats() {
    return Hub()._playerStats.get();
}
CharacterCustomization* GameConnector::PlayerCustomization() {
    return Hub()._playerCustomization.get();
}
CharacterModifiersModule* GameConnector::PlayerModifiers() {
    return Hub()._playerModifiers.get();
}
PlayerControls2* GameConnector::PlayerControls() {
    return Hub()._playerControls.get();
}

}  // namespace tf
