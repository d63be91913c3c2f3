#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class Damageable2;
class IWeaponModification;
class ITargetable;
class PlayerProjectile;

/// The gameplay side of a weapon in the agent's hand: the timing and reach that the automatic attack
/// reads, the hit itself, and the modifications attached to it with the two events they act through.
class WeaponGameplay : public Component {
public:
    static void Describe(Type<WeaponGameplay>& type);

    /// (weapon, projectile or none for a ray hit, target or none when a projectile met a wall)
    using HitDelegate = Event<WeaponGameplay*, PlayerProjectile*, ITargetable*>;
    /// (weapon, projectile, target or none for a shot toward a direction)
    using ProjectileLaunchDelegate = Event<WeaponGameplay*, PlayerProjectile*, ITargetable*>;

    virtual bool IsRanged() const = 0;
    /// The attack module turns the upper body toward the target during the attack.
    virtual bool HasInverseKinematics() const = 0;
    /// One attack's hit on the enemy's damage receiver; the masks are characters, walls and glass.
    virtual void Attack(Damageable2& target, int characterMask, int obstacleMask, int glassMask) = 0;
    /// Seconds after the hit during which the aim is held.
    virtual float GetAttackTime() const = 0;
    virtual bool IsAutomatic() const { return false; }
    /// Replaces the attached modifications and subscribes each of them, in order. Nothing is ever
    /// unsubscribed, so earlier modifications keep acting.
    virtual void UpgradeWith(const std::vector<IWeaponModification*>& newUpgrades);

    /// Attaches one modification without listing it in `upgrades`.
    void ApplyWeaponModification(IWeaponModification& modification);

    float AttackCD() const { return attackCD; }
    float AttackDelay() const { return attackDelay; }
    float AttackDistance() const { return attackDistance; }
    float MagneticK() const { return magneticK; }
    float MagneticMaxDist() const { return magneticMaxDist; }
    bool Upgradable() const { return upgradable; }
    bool InfiniteAmmo() const { return infiniteAmmo; }
    bool Upgraded() const { return !upgrades.empty(); }

    bool infiniteAmmo = false;                   // never spends ammunition, even when ammunition is finite
    bool upgradable = false;                     // weapon upgrades may be offered for it
    float attackCD = 0;                          // seconds from the start of one attack until the next may start
    float attackDelay = 0;                       // seconds from the start of an attack to its hit
    float attackDistance = 0;                    // reach, world units
    float magneticK = 0;                         // length of the steering pull toward the nearest enemy
    float magneticMaxDist = 0;                   // planar distance up to which the pull acts, world units
    std::vector<IWeaponModification*> upgrades;  // modifications are assets, which live for the run
    HitDelegate EventOnHit;
    ProjectileLaunchDelegate EventOnProjectileLaunch;
};

}  // namespace tf
