#pragma once

#include "engine/content/asset.h"
#include "engine/core/type.h"
#include "player/inventory/item_cost_data.h"

#include <string>
#include <string_view>
#include <vector>

namespace tf {

class PlayerArmorItem;
class PlayerHealthItem;
class PlayerItem;
class PlayerMoneyItem;
class PlayerPerk;
class PlayerWeapon;
class PlayerWeaponUpgrade;

/// The catalogue of everything the game can offer: weapons with the upgrades that fit them, perks,
/// health items, one armour and one money item. It answers lookups by identifier, draws weapons and
/// perks for offers, prices items in the money mode and walks its items' saved state.
class ItemsCollection : public Asset {
public:
    static void Describe(Type<ItemsCollection>& type);

    static constexpr const char* PREF_LastItemUnlockedForAd = "LastUnlockedForAd";
    static constexpr const char* PREF_LastItemUnlockedForMoney = "LastUnlockedForMoney";

    /// A weapon and the upgrades that fit it.
    struct WeaponWithUpgrades {
        static void Describe(Type<WeaponWithUpgrades>& type);

        Ref<PlayerWeapon> weapon;
        std::vector<Ref<PlayerWeaponUpgrade>> upgrades;
    };

    /// Each weapon followed by its upgrades, then the perks, health items, armour and money.
    std::vector<PlayerItem*> GetAllItems() const;
    std::vector<PlayerItem*> GetAllUnlockedItems() const;
    PlayerItem* GetItemById(std::string_view itemId) const;
    PlayerWeapon* GetWeaponById(std::string_view id) const;
    bool IsWeapon(std::string_view id) const { return GetWeaponById(id) != nullptr; }
    PlayerPerk* GetPerkById(std::string_view id) const;
    bool IsPerk(std::string_view id) const { return GetPerkById(id) != nullptr; }
    PlayerWeaponUpgrade* GetUpgradesById(std::string_view id) const;
    /// The weapon of entry `index` modulo the number of entries.
    PlayerWeapon* GetWeaponInArray(int index) const;
    PlayerPerk* GetPerk(int i) const;
    PlayerHealthItem* GetHealthItem(int i) const;
    PlayerArmorItem* GetArmorItem() const;
    PlayerMoneyItem* GetMoneyItem() const;
    /// The first health item while the second is locked; otherwise any of them.
    PlayerHealthItem* GetRandomHealthItem() const;

    /// Adds every weapon whose unlock state differs from `unlocked` to `exclude` (a new list when it
    /// is null), then draws; none when nothing is left.
    PlayerWeapon* GetRandomWeapon(std::vector<PlayerWeapon*>* exclude, bool unlocked) const;
    /// The draw: the weapon last unlocked for an advertisement or for money when one is stored and
    /// any candidate is left, else a uniform pick among the weapons not excluded.
    PlayerWeapon* GetRandomWeapon(const std::vector<PlayerWeapon*>* exclude) const;
    PlayerPerk* GetRandomPerk(std::vector<PlayerPerk*>* exclude, bool unlocked) const;

    /// A uniformly chosen upgrade of the entry of `playerWeapon`; none when no entry matches.
    PlayerWeaponUpgrade* GetWeaponUpgrade(const PlayerWeapon& playerWeapon) const;
    /// The money-mode price; 0 when the table has no row for it.
    int GetItemCost(std::string_view id) const;

    void Load() const;
    void Save() const;
    void Clear() const;

    Ref<ItemsCostDataSO> itemsCostDataSO;
    std::vector<Ref<PlayerPerk>> perks;
    std::vector<Ref<PlayerHealthItem>> healthKits;
    Ref<PlayerArmorItem> armor;
    Ref<PlayerMoneyItem> money;
    std::vector<WeaponWithUpgrades> weapons;

private:
    PlayerPerk* DrawPerk(const std::vector<PlayerPerk*>* exclude) const;
    /// Every weapon and its upgrades, then the perks, in the order their saved state is walked.
    std::vector<PlayerItem*> StatefulItems() const;
};

}  // namespace tf
