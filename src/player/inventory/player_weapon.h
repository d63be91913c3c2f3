#pragma once

#include "player/inventory/player_item.h"

#include <vector>

namespace tf {

class WeaponModificationSO;

/// A secondary weapon as an item. It sits on the weapon's template beside its visual and gameplay,
/// and keeps the weapon's saved level, which sets its magazine size.
class PlayerWeapon : public PlayerItem {
public:
    static void Describe(Type<PlayerWeapon>& type);

    static constexpr const char* PREF_LEVEL = "G_Weapon_Level_";

    /// The saved level (0 when none is saved).
    int Level() const;
    void SetLevel(int level);
    /// The magazine size at the saved level; 0 when the weapon has no list at all.
    int GetMaxAmmo();
    /// The rounds the next level adds; 0 when there is no next level.
    int GetNextAmmoUpgradeAmount();

    PlayerItemShopInfo GetShopInfo() override;
    void ClearInfo() override;

    std::vector<int> ammoFromLevels;  // magazine size by level; filled from the table on first use

private:
    /// The editor's list, or else the table in force, kept once found.
    const std::vector<int>& ammoPerLevel();
    /// The saved level, taken to the nearest level of the list when it lies outside.
    int LevelIndex();
};

/// A weapon upgrade as an item: the modifications it hands to the weapon in the agent's hand.
class PlayerWeaponUpgrade : public PlayerItem {
public:
    static void Describe(Type<PlayerWeaponUpgrade>& type);

    virtual void Apply();
    virtual void Remove() {}

    std::vector<Ref<WeaponModificationSO>> upgrades;
};

}  // namespace tf
