/*
 * Carries a list of stat replacements to a weapon or to its projectiles. Each element is a tagged
 * value: dataType selects the payload field, and GetData and SetData convert between that field
 * and the ModifyData variant. The weaponModify flag splits the one list in two, with
 * OnUpgradeApply handing over the weapon elements and OnProjectileLaunch the rest. The two
 * GetDataTypeFor tables tell which tag belongs to which stat.
 */
#include "player/weapons/weapon_stats_mod.h"

#include "engine/core/codec.h"
#include "player/weapons/generic_ranged_gameplay.h"
#include "player/weapons/player_projectile.h"

#include <stdexcept>
#include <string>

namespace tf {

void WeaponStatsModSO::ModifyElement::Describe(Type<ModifyElement>& type) {
    type.Field("weaponModify", &ModifyElement::weaponModify);
    type.Field("weaponModifyType", &ModifyElement::weaponModifyType);
    type.Field("projectileModifyType", &ModifyElement::projectileModifyType);
    type.Field("dataType", &ModifyElement::dataType);
    type.Field("dataInt", &ModifyElement::dataInt);
    type.Field("dataFloat", &ModifyElement::dataFloat);
    type.Field("dataShootType", &ModifyElement::dataShootType);
    type.Field("dataShootStyle", &ModifyElement::dataShootStyle);
    type.Field("dataProjectile", &ModifyElement::dataProjectile);
}

// The variant returned holds the type of the selected field, so a dataInt of 3 comes back as an
// int and never as a float. The other payload fields are ignored, whatever they hold.
ModifyData WeaponStatsModSO::ModifyElement::GetData() const {
    switch (dataType) {
        case ModifyDataType::Int:
            return dataInt;
        case ModifyDataType::Float:
            return dataFloat;
        case ModifyDataType::ShootType:
            return dataShootType;
        case ModifyDataType::ShootStyle:
            return dataShootStyle;
        case ModifyDataType::PlayerProjectileLink:
            return dataProjectile;
    }
    // Reached when dataType holds a number that has no case above.
    throw std::out_of_range("");
}

void WeaponStatsModSO::ModifyElement::SetData(const ModifyData& value) {
    const auto take = [&value]<class T>(T& field) {
        // The kind must match exactly, with no numeric conversion: an int 3 given to an element
        // tagged Float throws instead of becoming 3.0. The throw comes before any write, so the
        // element keeps its old value.
        if (const T* given = std::get_if<T>(&value)) return void(field = *given);
        throw std::invalid_argument("a modification value of another kind than its element's");
    };
    // The tag itself is not changed here, so SetDataType has to come first when the kind of value
    // changes.
    switch (dataType) {
        case ModifyDataType::Int:
            return take(dataInt);
        case ModifyDataType::Float:
            return take(dataFloat);
        case ModifyDataType::ShootType:
            return take(dataShootType);
        case ModifyDataType::ShootStyle:
            return take(dataShootStyle);
        case ModifyDataType::PlayerProjectileLink:
            return take(dataProjectile);
    }
    throw std::out_of_range("dataType: " + std::to_string(static_cast<int>(dataType)));
}

void WeaponStatsModSO::Describe(Type<WeaponStatsModSO>& type) {
    type.Base<WeaponModificationSO>();
    type.Field("modifies", &WeaponStatsModSO::modifies);
}

// Changing an element's weaponModifyType leaves its dataType alone, so the two have to be kept in
// step through this table. BulletsPerShot, for example, maps to Int and so reads dataInt, while
// ShootSpreadAngle maps to Float and reads dataFloat.
ModifyDataType WeaponStatsModSO::GetDataTypeForWeaponModify(tf::WeaponModifyType mod) {
    switch (mod) {
        case tf::WeaponModifyType::ShootType:
            return ModifyDataType::ShootType;
        case tf::WeaponModifyType::BulletsPerShot:
            return ModifyDataType::Int;
        case tf::WeaponModifyType::ProjectileToShoot:
            return ModifyDataType::PlayerProjectileLink;
        case tf::WeaponModifyType::ShootStyle:
            return ModifyDataType::ShootStyle;
        case tf::WeaponModifyType::ShootSpreadAngle:
            return ModifyDataType::Float;
        case tf::WeaponModifyType::TimeBetweenShots:
            return ModifyDataType::Float;
        case tf::WeaponModifyType::HitImpulse:
            return ModifyDataType::Float;
        case tf::WeaponModifyType::PiercingShot:
            return ModifyDataType::Int;
    }
    throw std::out_of_range("mod: " + std::to_string(static_cast<int>(mod)));
}

ModifyDataType WeaponStatsModSO::GetDataTypeForProjectileModify(tf::ProjectileModifyType mod) {
    switch (mod) {
        case tf::ProjectileModifyType::FlightSpeed:
            return ModifyDataType::Float;
        case tf::ProjectileModifyType::WallBounceN:
            return ModifyDataType::Int;
        case tf::ProjectileModifyType::BouncesN:
            return ModifyDataType::Int;
        case tf::ProjectileModifyType::BounceDistance:
            return ModifyDataType::Float;
    }
    throw std::out_of_range("mod: " + std::to_string(static_cast<int>(mod)));
}

void WeaponStatsModSO::OnUpgradeApply(WeaponGameplay& weapon) {
    // The pointer form of the cast gives null for a weapon of another class, which is then left
    // unmodified without an error.
    auto* modifiable = dynamic_cast<RangedGameplayModifiable*>(&weapon);
    if (!modifiable) return;
    for (const ModifyElement& element : modifies)
        if (element.weaponModify) modifiable->ApplyStatsModification(element.weaponModifyType, element.GetData());
}

void WeaponStatsModSO::OnProjectileLaunch(WeaponGameplay& weapon, PlayerProjectile* projectile, ITargetable* target) {
    (void)weapon, (void)target;
    // A launch may be reported with no projectile; there is nothing to modify then.
    if (!projectile) return;
    for (const ModifyElement& element : modifies)
        if (!element.weaponModify) projectile->ApplyModification(element.projectileModifyType, element.GetData());
}

// Nothing is left to do at impact, as the values were handed over when the upgrade was applied or
// the projectile launched.
void WeaponStatsModSO::OnHit(WeaponGameplay& weapon, PlayerProjectile* projectile, ITargetable* target) {
    (void)weapon, (void)projectile, (void)target;
}

}  // namespace tf
