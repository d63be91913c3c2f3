#pragma once

#include "player/weapons/weapon_modification.h"
#include "player/weapons/weapon_modify_types.h"

#include <vector>

namespace tf {

/// A modification that overwrites stats: the weapon's when it is attached, each launched
/// projectile's right after its launch. Every element replaces a value; none adds or multiplies.
class WeaponStatsModSO : public WeaponModificationSO {
public:
    static void Describe(Type<WeaponStatsModSO>& type);

    using DataType = ModifyDataType;
    using WeaponModifyType = tf::WeaponModifyType;
    using ProjectileModifyType = tf::ProjectileModifyType;

    /// One stat and the value it takes: the tag `dataType` says which payload field holds it.
    struct ModifyElement {
        static void Describe(Type<ModifyElement>& type);

        bool WeaponModify() const { return weaponModify; }
        tf::WeaponModifyType WeaponModifyType() const { return weaponModifyType; }
        tf::ProjectileModifyType ProjectileModifyType() const { return projectileModifyType; }
        ModifyData GetData() const;
        /// Stores `value` into the payload field the tag selects.
        void SetData(const ModifyData& value);
        void SetDataType(ModifyDataType newDataType) { dataType = newDataType; }

        bool weaponModify = false;  // true: a weapon stat; false: a projectile stat
        tf::WeaponModifyType weaponModifyType = tf::WeaponModifyType::ShootType;
        tf::ProjectileModifyType projectileModifyType = tf::ProjectileModifyType::FlightSpeed;
        ModifyDataType dataType = ModifyDataType::Int;
        int dataInt = 0;
        float dataFloat = 0;
        ShootType dataShootType = ShootType::Instant;
        ShootStyle dataShootStyle = ShootStyle::Fan;
        Ref<PlayerProjectile> dataProjectile;
    };

    static ModifyDataType GetDataTypeForWeaponModify(tf::WeaponModifyType mod);
    static ModifyDataType GetDataTypeForProjectileModify(tf::ProjectileModifyType mod);

    void OnUpgradeApply(WeaponGameplay& weapon) override;
    void OnProjectileLaunch(WeaponGameplay& weapon, PlayerProjectile* projectile, ITargetable* target) override;
    void OnHit(WeaponGameplay& weapon, PlayerProjectile* projectile, ITargetable* target) override;

    std::vector<ModifyElement> modifies;  // applied in order; of two on one stat the later stays
};

}  // namespace tf
