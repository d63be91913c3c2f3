#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "framework/timers/singleton_mono.h"

#include <string>
#include <vector>

namespace tf {

class ItemsCollection;
class PlayerItem;
class PlayerPerk;
class PlayerSkin;
class PlayerWeapon;
class PlayerWeaponUpgrade;

/// One place in the inventory; empty while `item` is none.
class PlayerInventorySlot {
public:
    void SetItem(PlayerItem* newItem) { item = newItem; }
    PlayerItem* GetItem() const { return item.get(); }
    bool IsEmpty() const { return !item; }

    Ref<PlayerItem> item;
};

/// What the agent carries through one run (one level pack): the outfit's default weapon, one bought
/// weapon, ten perk slots and two upgrade slots. It grants bought items, keeps the run in the
/// preference store across level loads, and owns the saved keys of the run's health, armour,
/// ammunition and offer counters.
class PlayerInventory : public SingletonMono<PlayerInventory> {
public:
    static void Describe(Type<PlayerInventory>& type);

    static constexpr int MAX_PERK_SLOTS = 10;
    static constexpr int UPGRADE_SLOTS = 2;
    static constexpr const char* PREF_DEFAULT_WEAPON = "G_Inv_DefaultWeapon";
    static constexpr const char* PREF_SECONDARY_WEAPON = "G_Inv_SecondaryWeapon";
    static constexpr const char* PREF_PERKS = "G_Inv_Perk_";
    static constexpr const char* PREF_UPGRADES = "G_Inv_WeaponUpgrades_";
    static constexpr const char* PREF_HEALTH = "G_Health";
    static constexpr const char* PREF_ARMOR = "G_Armor";
    static constexpr const char* PREF_AMMO = "G_Ammo";
    static constexpr const char* PREF_PROPOSAL_LVL = "G_ProposalLvl";
    static constexpr const char* PREF_PROPOSAL_N = "G_ProposalN";
    static constexpr const char* PREF_REVIVE_USED = "G_Revived";

    /// Grants a bought or won item: stores weapons, perks and upgrades, or applies health, armour
    /// and money to the agent at once.
    void ApplyItem(PlayerItem* item);
    /// Applies the upgrade and stores it in the first free upgrade slot.
    void AddWeaponUpgrade(PlayerWeaponUpgrade* weaponUpgrade);

    /// Refreshed from the selected outfit first.
    PlayerInventorySlot& GetDefaultWeaponSlot();
    PlayerInventorySlot& GetSecondaryWeaponSlot() { return secondaryWeaponSlot; }
    /// Empties the bought weapon and both upgrade slots, and their keys.
    void ClearSecondaryWeaponSlot();
    bool HasFreePerkSlots() const;
    bool HasWeaponUpgrade() const;
    /// The slot an item would go to; none when none of its kind is free, and for other kinds.
    PlayerInventorySlot* GetTargetSlot(PlayerItem* item);

    void Save();
    /// Rebuilds the run from the store on fresh slots, applying every perk and upgrade again.
    void Load();
    /// Deletes the saved run; the slots of this scene keep their items.
    void Clear();

    static void SaveHealth(float health, float armor);
    static void GetHealth(float healthDefault, float armorDefault, float& health, float& armor);
    static void SaveAmmo(int ammo);
    static int GetAmmo();

    /// Records an offer made at the current level.
    static void SaveProposal();
    static void GetProposal(int& lvl, int& n);
    /// No offer has been recorded at the current level yet.
    static bool isProposalUnique();

    /// Raised after a weapon has been placed in the secondary slot.
    Event<PlayerWeapon*> OnWeaponAquired;

    Ref<ItemsCollection> itemsCollection;
    PlayerInventorySlot defaultWeaponSlot;
    PlayerInventorySlot secondaryWeaponSlot;
    std::vector<PlayerInventorySlot> perksSlots;  // filled with MAX_PERK_SLOTS when created; never resized after
    std::vector<PlayerInventorySlot> upgradesSlots = std::vector<PlayerInventorySlot>(UPGRADE_SLOTS);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void AddPerk(PlayerPerk* perk);
    void SetDefaultWeaponFromOutfit();
    void OnSkinChanged(PlayerSkin* skin);
};

}  // namespace tf
