/*
 * Derives a weapon's magazine size from its saved level in the preference store and a list of
 * sizes by level. ammoPerLevel supplies the list, LevelIndex turns the level into a position in
 * it, and the ammo getters and the shop text build on both. Applying an upgrade passes its
 * modifications to the agent's customization.
 */
#include "player/inventory/player_weapon.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/prefs/pref_store.h"
#include "flow/services/remote_config_initter.h"
#include "player/character/character_customization.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/weapons_ammo_data.h"
#include "player/weapons/weapon_modification.h"

#include <algorithm>
#include <string>

namespace tf {

void PlayerWeapon::Describe(Type<PlayerWeapon>& type) {
    type.Base<PlayerItem>();
    type.Field("ammoFromLevels", &PlayerWeapon::ammoFromLevels);
}

int PlayerWeapon::Level() const {
    return Application::Get().prefs().GetInt(PREF_LEVEL + id, 0);
}

void PlayerWeapon::SetLevel(int level) {
    Application::Get().prefs().SetInt(PREF_LEVEL + id, level);
}

const std::vector<int>& PlayerWeapon::ammoPerLevel() {
    // The table is asked only while the list is empty. The copy then stays, so a table that comes
    // into force later does not change it.
    if (ammoFromLevels.empty())
        if (const std::shared_ptr<WeaponsAmmoData>& inForce = RemoteConfigInitter::weaponsAmmoData())
            if (const std::vector<int>* table = inForce->GetAmmoInfoByWeaponId(id)) ammoFromLevels = *table;
    return ammoFromLevels;
}

int PlayerWeapon::LevelIndex() {
    const int last = static_cast<int>(ammoPerLevel().size()) - 1;
    // With sizes {6, 9, 12} a saved level of 5 gives index 2. For an empty list last is -1, and
    // max lifts the upper bound to 0, because clamp needs its bounds in order.
    return std::clamp(Level(), 0, std::max(last, 0));
}

int PlayerWeapon::GetMaxAmmo() {
    const std::vector<int>& levels = ammoPerLevel();
    if (levels.empty()) return 0;
    return levels[static_cast<std::size_t>(LevelIndex())];
}

int PlayerWeapon::GetNextAmmoUpgradeAmount() {
    const std::vector<int>& levels = ammoPerLevel();
    const std::size_t level = static_cast<std::size_t>(LevelIndex());
    if (level + 1 >= levels.size()) return 0;
    return levels[level + 1] - levels[level];
}

PlayerItemShopInfo PlayerWeapon::GetShopInfo() {
    std::string description;
    if (RemoteConfigInitter::FiniteAmmo()) {
        const PlayerStatsHandler* stats = GameConnector::PlayerStats();
        const int ammo = stats ? stats->ammo : 0;
        // The card shows the rounds missing from a full magazine: size 9 with 4 rounds left gives
        // "5", and without stats "9".
        description = std::to_string(GetMaxAmmo() - ammo);
    }
    return {description, descriptionSprite};
}

void PlayerWeapon::ClearInfo() {
    Application::Get().prefs().DeleteKey(PREF_LEVEL + id);
}

void PlayerWeaponUpgrade::Describe(Type<PlayerWeaponUpgrade>& type) {
    type.Base<PlayerItem>();
    type.Field("upgrades", &PlayerWeaponUpgrade::upgrades);
}

void PlayerWeaponUpgrade::Apply() {
    std::vector<IWeaponModification*> modifications;
    for (const Ref<WeaponModificationSO>& upgrade : upgrades)
        if (upgrade) modifications.push_back(upgrade.get());
    // Without a customization object the modifications are not handed to anything.
    if (CharacterCustomization* look = GameConnector::PlayerCustomization()) look->AddWeaponUpgrade(modifications);
}

}  // namespace tf
