/*
 * Gives the level flow a few plain functions over the player's inventory, so that it need not know
 * the inventory classes. Without an inventory in the scene, clearing falls back to deleting the
 * stored keys, while loading and refilling do nothing.
 */
#include "flow/levels/run_state.h"

#include "engine/application.h"
#include "engine/prefs/pref_store.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/player_inventory.h"
#include "player/inventory/player_weapon.h"

#include <string>

namespace tf {

void ClearRunInventory() {
    if (Ref<PlayerInventory> inventory = PlayerInventory::instance()) {
        inventory->Clear();
        return;
    }
    // A scene without the inventory (between scenes) still forgets the run in the store.
    PrefStore& prefs = Application::Get().prefs();
    // This list has to keep up with the run keys the inventory stores; a key left out would carry
    // over into the next run.
    for (const char* key : {PlayerInventory::PREF_DEFAULT_WEAPON, PlayerInventory::PREF_SECONDARY_WEAPON,
                            PlayerInventory::PREF_HEALTH, PlayerInventory::PREF_ARMOR, PlayerInventory::PREF_AMMO,
                            PlayerInventory::PREF_PROPOSAL_N, PlayerInventory::PREF_PROPOSAL_LVL})
        prefs.DeleteKey(key);
    // Perks and upgrades have one key per slot, the prefix followed by the slot number from 0, so
    // deleting the bare prefix would not remove them.
    for (int i = 0; i < PlayerInventory::MAX_PERK_SLOTS; ++i)
        prefs.DeleteKey(PlayerInventory::PREF_PERKS + std::to_string(i));
    for (int i = 0; i < PlayerInventory::UPGRADE_SLOTS; ++i)
        prefs.DeleteKey(PlayerInventory::PREF_UPGRADES + std::to_string(i));
}

void LoadRunInventory() {
    if (Ref<PlayerInventory> inventory = PlayerInventory::instance()) inventory->Load();
}

bool IsProposalUnique() {
    return PlayerInventory::isProposalUnique();
}

void RefillSecondaryAmmo() {
    Ref<PlayerInventory> inventory = PlayerInventory::instance();
    if (!inventory) return;
    auto* weapon = dynamic_cast<PlayerWeapon*>(inventory->secondaryWeaponSlot.item.get());
    // The cast gives null both for an empty slot and for an item that is not a PlayerWeapon, so
    // either ends the call here.
    if (!weapon || weapon->GetMaxAmmo() == PlayerInventory::GetAmmo()) return;
    if (PlayerStatsHandler* stats = GameConnector::PlayerStats()) stats->ResetAmmo(weapon);
}

}  // namespace tf
