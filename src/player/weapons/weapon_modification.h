#pragma once

#include "engine/content/asset.h"
#include "engine/core/type.h"

namespace tf {

class WeaponGameplay;
class PlayerProjectile;
class ITargetable;

/// What a weapon holds of a modification: the three moments at which a modification acts on it.
class IWeaponModification {
public:
    virtual ~IWeaponModification() = default;
    /// Once each time the modification is attached to `weapon`.
    virtual void OnUpgradeApply(WeaponGameplay& weapon) = 0;
    /// For each projectile the weapon launches; `target` is none for a shot toward a direction.
    virtual void OnProjectileLaunch(WeaponGameplay& weapon, PlayerProjectile* projectile, ITargetable* target) = 0;
    /// For each hit; `projectile` is none for a ray hit, `target` none when a projectile met a wall.
    virtual void OnHit(WeaponGameplay& weapon, PlayerProjectile* projectile, ITargetable* target) = 0;
};

/// Base of the modification assets, which weapon-upgrade items list.
class WeaponModificationSO : public Asset, public IWeaponModification {
public:
    static void Describe(Type<WeaponModificationSO>& type);
};

}  // namespace tf
