/*
 * Attaches modifications to a weapon by subscribing them to its hit and launch events. Whoever
 * raises these events reaches the modifications in this way, without knowing them.
 */
#include "player/weapons/weapon_gameplay.h"

#include "engine/core/codec.h"
#include "player/weapons/weapon_modification.h"

namespace tf {

void WeaponGameplay::Describe(Type<WeaponGameplay>& type) {
    type.Field("infiniteAmmo", &WeaponGameplay::infiniteAmmo);
    type.Field("upgradable", &WeaponGameplay::upgradable);
    type.Field("attackCD", &WeaponGameplay::attackCD);
    type.Field("attackDelay", &WeaponGameplay::attackDelay);
    type.Field("attackDistance", &WeaponGameplay::attackDistance);
    type.Field("magneticK", &WeaponGameplay::magneticK);
    type.Field("magneticMaxDist", &WeaponGameplay::magneticMaxDist);
}

// A null entry is skipped when attaching but stays in `upgrades`, so a list holding nothing but
// nulls still makes Upgraded() true.
void WeaponGameplay::UpgradeWith(const std::vector<IWeaponModification*>& newUpgrades) {
    upgrades = newUpgrades;
    for (IWeaponModification* modification : upgrades)
        if (modification) ApplyWeaponModification(*modification);
}

void WeaponGameplay::ApplyWeaponModification(IWeaponModification& modification) {
    // Runs before the subscriptions below, so an event raised from within it does not reach this
    // modification yet.
    modification.OnUpgradeApply(*this);
    // Modifications are assets that live for the run, so the weapon itself owns the subscriptions.
    IWeaponModification* held = &modification;
    EventOnHit.Add(*this, [held](WeaponGameplay* weapon, PlayerProjectile* projectile, ITargetable* target) {
        // The weapon is dereferenced unchecked, so events must be raised with a valid one;
        // projectile and target are passed on as they come, null included.
        held->OnHit(*weapon, projectile, target);
    });
    EventOnProjectileLaunch.Add(*this,
                                [held](WeaponGameplay* weapon, PlayerProjectile* projectile, ITargetable* target) {
                                    held->OnProjectileLaunch(*weapon, projectile, target);
                                });
}

void WeaponModificationSO::Describe(Type<WeaponModificationSO>& type) {
    (void)type;
}

}  // namespace tf
