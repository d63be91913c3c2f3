/*
 * Holds the run's slots in memory and mirrors them as item ids in the preference store. A grant
 * enters through ApplyItem, which looks for a target slot and then either stores the item and
 * saves, or hands it to the agent's stats. Load turns saved ids back into items through the
 * catalogue and passes perks and upgrades through the same free-slot helper as a purchase, so
 * their effects are applied again. Health, ammunition and offer counters bypass the slots: static
 * methods read and write their keys directly, and Clear deletes them with the rest.
 */
#include "player/inventory/player_inventory.h"

#include "economy/offers/ui_shop_widget.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "flow/levels/level_manager.h"
#include "flow/services/tess_wrapper.h"
#include "player/character/game_connector.h"
#include "player/character/outfits.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/consumable_items.h"
#include "player/inventory/items_collection.h"
#include "player/inventory/player_item.h"
#include "player/inventory/player_weapon.h"

#include <string>

namespace tf {
namespace {

PrefStore& Prefs() {
    return Application::Get().prefs();
}

// The index ends the key, so perk slot 3 is saved under "G_Inv_Perk_3"; saving, loading and
// clearing must agree on this form.
std::string SlotKey(const char* prefix, std::size_t slot) {
    return prefix + std::to_string(slot);
}

// An empty slot is saved as an empty string, which overwrites the id an earlier Save left under
// that key.
std::string IdOf(const PlayerInventorySlot& slot) {
    return slot.item ? slot.item->id : std::string();
}

/// Applies `item` and stores it in the first empty slot; with every slot taken it is dropped.
template <class Item>
void AddToFreeSlot(std::vector<PlayerInventorySlot>& slots, Item* item, const char* kind) {
    // Load passes the catalogue's result straight in, so an id that finds no item ends here and
    // uses up no slot.
    if (!item) return;
    for (PlayerInventorySlot& slot : slots)
        if (slot.IsEmpty()) {
            item->Apply();
            slot.item = item;
            return;
        }
    Log::Error("No slots for {} {}", kind, item->id);
}

int CurrentLevel() {
    return LevelManager::instance()->currentLevel;
}

}  // namespace

void PlayerInventory::Describe(Type<PlayerInventory>& type) {
    type.Field("itemsCollection", &PlayerInventory::itemsCollection).Required();
}

void PlayerInventory::OnCreate() {
    // AddPerk and Load only fill slots that exist, so without this loop no perk could be stored.
    for (int i = 0; i < MAX_PERK_SLOTS; ++i) perksSlots.emplace_back();
}

void PlayerInventory::OnStart() {
    SetDefaultWeaponFromOutfit();
    if (Ref<OutfitsManager> outfits = OutfitsManager::instance())
        outfits->OnSkinChanged.Add(*this, [this](PlayerSkin& skin) { OnSkinChanged(&skin); });
}

void PlayerInventory::SetDefaultWeaponFromOutfit() {
    Ref<OutfitsManager> outfits = OutfitsManager::instance();
    PlayerSkin* skin = outfits ? outfits->GetSelectedSkin() : nullptr;
    defaultWeaponSlot.item = skin ? dynamic_cast<PlayerItem*>(skin->defaultWeapon.get()) : nullptr;
}

void PlayerInventory::OnSkinChanged(PlayerSkin* skin) {
    (void)skin;
    SetDefaultWeaponFromOutfit();
}

PlayerInventorySlot& PlayerInventory::GetDefaultWeaponSlot() {
    SetDefaultWeaponFromOutfit();
    return defaultWeaponSlot;
}

PlayerInventorySlot* PlayerInventory::GetTargetSlot(PlayerItem* item) {
    if (!item) return nullptr;
    // The weapon slot is returned even when taken, so a new weapon replaces the old one, while
    // perks and upgrades need an empty slot.
    if (dynamic_cast<PlayerWeapon*>(item)) return &secondaryWeaponSlot;
    std::vector<PlayerInventorySlot>* slots = nullptr;
    if (dynamic_cast<PlayerPerk*>(item)) slots = &perksSlots;
    if (dynamic_cast<PlayerWeaponUpgrade*>(item)) slots = &upgradesSlots;
    if (!slots) return nullptr;
    for (PlayerInventorySlot& slot : *slots)
        if (slot.IsEmpty()) return &slot;
    return nullptr;
}

void PlayerInventory::ApplyItem(PlayerItem* item) {
    PlayerInventorySlot* target = GetTargetSlot(item);
    if (!item) return;
    // The flag is read here before the next line sets it: for an item with id "x1" the event is
    // "rewardedbuy_x1" if it was true and "buy_x1" if it was false.
    TessWrapper::TrackEvent((*UIShopWidget::cardChosen ? "rewardedbuy_" : "buy_") + item->id);
    *UIShopWidget::cardChosen = true;
    item->Bought();

    if (target) {
        if (auto* weapon = dynamic_cast<PlayerWeapon*>(item)) {
            secondaryWeaponSlot.item = weapon;
            OnWeaponAquired.Invoke(weapon);
        } else if (auto* perk = dynamic_cast<PlayerPerk*>(item)) {
            AddPerk(perk);
        } else if (auto* upgrade = dynamic_cast<PlayerWeaponUpgrade*>(item)) {
            AddWeaponUpgrade(upgrade);
        }
        Save();
        return;
    }
    // Items that act at once need the agent: without one the grant fails as a fault, not a crash.
    const auto agentStats = []() -> PlayerStatsHandler& {
        return Ref<PlayerStatsHandler>(GameConnector::PlayerStats()).Follow();
    };
    // These three kinds have no slot and return without Save. agentStats() is called only once a
    // cast has matched, so other items need no agent.
    if (auto* health = dynamic_cast<PlayerHealthItem*>(item)) return health->Apply(agentStats());
    if (auto* armor = dynamic_cast<PlayerArmorItem*>(item)) return armor->Apply(agentStats());
    if (auto* money = dynamic_cast<PlayerMoneyItem*>(item)) return money->Apply(agentStats());
    Save();
}

void PlayerInventory::AddPerk(PlayerPerk* perk) {
    AddToFreeSlot(perksSlots, perk, "perk");
}

void PlayerInventory::AddWeaponUpgrade(PlayerWeaponUpgrade* weaponUpgrade) {
    AddToFreeSlot(upgradesSlots, weaponUpgrade, "upgrade");
}

void PlayerInventory::ClearSecondaryWeaponSlot() {
    secondaryWeaponSlot.item = nullptr;
    for (PlayerInventorySlot& slot : upgradesSlots) slot.item = nullptr;
    // The keys are deleted too, since emptying the slots alone would leave the old ids for the
    // next Load to restore.
    Prefs().DeleteKey(PREF_SECONDARY_WEAPON);
    for (std::size_t i = 0; i < upgradesSlots.size(); ++i) Prefs().DeleteKey(SlotKey(PREF_UPGRADES, i));
}

bool PlayerInventory::HasFreePerkSlots() const {
    for (const PlayerInventorySlot& slot : perksSlots)
        if (slot.IsEmpty()) return true;
    return false;
}

bool PlayerInventory::HasWeaponUpgrade() const {
    for (const PlayerInventorySlot& slot : upgradesSlots)
        if (!slot.IsEmpty()) return true;
    return false;
}

void PlayerInventory::Save() {
    itemsCollection->Save();
    PrefStore& prefs = Prefs();
    prefs.SetString(PREF_DEFAULT_WEAPON, IdOf(defaultWeaponSlot));
    prefs.SetString(PREF_SECONDARY_WEAPON, IdOf(secondaryWeaponSlot));
    Log::Info("Secondary weapon saved: {}", IdOf(secondaryWeaponSlot));
    for (std::size_t i = 0; i < perksSlots.size(); ++i) prefs.SetString(SlotKey(PREF_PERKS, i), IdOf(perksSlots[i]));
    for (std::size_t i = 0; i < upgradesSlots.size(); ++i)
        prefs.SetString(SlotKey(PREF_UPGRADES, i), IdOf(upgradesSlots[i]));
}

void PlayerInventory::Load() {
    itemsCollection->Load();
    SetDefaultWeaponFromOutfit();
    const PrefStore& prefs = Prefs();
    // Assigned directly, so loading does not raise OnWeaponAquired as a purchase does.
    secondaryWeaponSlot.item = itemsCollection->GetWeaponById(prefs.GetString(PREF_SECONDARY_WEAPON, ""));
    // Perks go to the first empty slot, not the one they were saved in: if the id of slot 0 finds
    // no perk, the one saved in slot 1 moves to slot 0. On slots that are already filled, this
    // would add and apply the perks again beside the present ones.
    for (std::size_t i = 0; i < perksSlots.size(); ++i)
        AddPerk(itemsCollection->GetPerkById(prefs.GetString(SlotKey(PREF_PERKS, i), "")));
    for (std::size_t i = 0; i < upgradesSlots.size(); ++i)
        AddWeaponUpgrade(itemsCollection->GetUpgradesById(prefs.GetString(SlotKey(PREF_UPGRADES, i), "")));
}

void PlayerInventory::Clear() {
    PrefStore& prefs = Prefs();
    prefs.DeleteKey(PREF_DEFAULT_WEAPON);
    prefs.DeleteKey(PREF_SECONDARY_WEAPON);
    for (std::size_t i = 0; i < perksSlots.size(); ++i) prefs.DeleteKey(SlotKey(PREF_PERKS, i));
    for (std::size_t i = 0; i < upgradesSlots.size(); ++i) prefs.DeleteKey(SlotKey(PREF_UPGRADES, i));
    prefs.DeleteKey(PREF_HEALTH);
    prefs.DeleteKey(PREF_ARMOR);
    prefs.DeleteKey(PREF_AMMO);
    prefs.DeleteKey(PREF_PROPOSAL_N);
    prefs.DeleteKey(PREF_PROPOSAL_LVL);
}

void PlayerInventory::SaveHealth(float health, float armor) {
    Prefs().SetFloat(PREF_HEALTH, health);
    Prefs().SetFloat(PREF_ARMOR, armor);
}

void PlayerInventory::GetHealth(float healthDefault, float armorDefault, float& health, float& armor) {
    health = Prefs().GetFloat(PREF_HEALTH, healthDefault);
    armor = Prefs().GetFloat(PREF_ARMOR, armorDefault);
}

void PlayerInventory::SaveAmmo(int ammo) {
    Prefs().SetInt(PREF_AMMO, ammo);
}

int PlayerInventory::GetAmmo() {
    return Prefs().GetInt(PREF_AMMO, 0);
}

void PlayerInventory::SaveProposal() {
    Prefs().SetInt(PREF_PROPOSAL_LVL, CurrentLevel());
    // The count runs across levels until Clear deletes it: after one offer at level 2 and one at
    // level 3, the store holds level 3 and count 2.
    Prefs().SetInt(PREF_PROPOSAL_N, Prefs().GetInt(PREF_PROPOSAL_N, 0) + 1);
}

void PlayerInventory::GetProposal(int& lvl, int& n) {
    lvl = Prefs().GetInt(PREF_PROPOSAL_LVL, -1);
    n = Prefs().GetInt(PREF_PROPOSAL_N, 0);
}

bool PlayerInventory::isProposalUnique() {
    // With nothing saved, -1 is below level 0, so a first offer counts as unique. After an offer
    // at level 4, level 4 gives false and level 5 gives true.
    return Prefs().GetInt(PREF_PROPOSAL_LVL, -1) < CurrentLevel();
}

}  // namespace tf
