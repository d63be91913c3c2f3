#pragma once

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "player/weapons/weapon_gameplay.h"
#include "player/weapons/weapon_modify_types.h"

#include <functional>
#include <vector>

namespace tf {

class WeaponModificationSO;
class WeaponSkinX;

/// The gameplay of every gun and thrown weapon. An attack fires one bullet at the enemy, or a burst
/// spread in a fan or at random around it; a bullet is a ray, a flying projectile or a thrown copy
/// of the weapon. Spread bullets turn onto another target near their own line, projectiles may get
/// a chain of further enemies to bounce to, and rays break glass on their way and may pierce.
class GenericRangedGameplay : public WeaponGameplay {
public:
    static void Describe(Type<GenericRangedGameplay>& type);

    using ShootType = tf::ShootType;
    using ShootStyle = tf::ShootStyle;

    static constexpr float projectileGlobalY = 1;           // height of every shot's start
    static constexpr float shootingAdditionalTime = 0.33f;  // seconds the aim is held after a burst
    static constexpr float scaleDelayOnAttackK = 0.3f;      // a thrown weapon regrows after this share of the cooldown
    static constexpr float scaleDurationOnAttackK = 0.3f;   // ...over this share of it

    bool IsRanged() const override { return true; }
    bool HasInverseKinematics() const override { return shootType != ShootType::Throwable; }
    void Attack(Damageable2& target, int newCharacterMask, int newObstacleMask, int newGlassMask) override;
    float GetAttackTime() const override;
    bool IsAutomatic() const override;

    void SetShootListener(const Object& owner, std::function<void()> onShoot);
    bool IsMultiple() const { return bulletsPerShot > 1; }

    ShootType shootType = ShootType::Instant;
    int bulletsPerShot = 1;  // two or more make a burst
    Ref<PlayerProjectile> projectileToShoot;
    ShootStyle shootStyle = ShootStyle::Fan;
    float shootSpreadAngle = 0;  // full angle of a burst's spread, degrees
    float timeBetweenShots = 0;  // seconds between the bullets of a burst
    float hitImpulse = 0;
    bool piercingShot = false;  // rays and projectiles go through targets and walls
    float autoAimMaxFix = 0;    // largest turn of a spread bullet onto a target, degrees
    Event<> onShootEvent;       // at every bullet fired at a target

    int characterMask = 0;  // copied from the attack module at every attack
    int obstacleMask = 0;
    int glassMask = 0;

protected:
    void OnCreate() override;

    void ShootToTar(ITargetable* target, int bulletStreakN);
    void ShootToDir(ITargetable& antiTarget, float deviationFromTargetAngle, int bulletStreakN);
    void ShootInstant(bool toDir, ITargetable* target, glm::vec3 attackDir);
    void ShootProjectile(bool toDir, ITargetable* target, glm::vec3 attackDir);
    void ThrowProjectile(bool toDir, ITargetable* target, glm::vec3 attackDir);
    PlayerProjectile* LaunchProjectile(bool toDir, ITargetable* target, glm::vec3 attackDir);
    glm::vec3 GetShootDirection(bool toDir, ITargetable* target, glm::vec3 attackDir);
    glm::vec3 GetProjectileStartPos(glm::vec3 toTarDir);
    float BreakFromInstant(glm::vec3 dir);
    float ShootInstantToDirection(ITargetable* antiTarget, glm::vec3 dir);
    void HitTargetable(ITargetable& target);
    void OnHit(PlayerProjectile* projectile, ITargetable* target);

    Ref<WeaponSkinX> _weaponSkin;

private:
    Routine Burst(Ref<Damageable2> target);
    /// Fires one bullet of the weapon's kind.
    void ShootByType(bool toDir, ITargetable* target, glm::vec3 attackDir);
};

/// The ranged weapon the game's guns carry: it shoots as any other and, when it starts, attaches
/// its own modifications, which do not count as upgrades.
class RangedGameplayModifiable : public GenericRangedGameplay {
public:
    static void Describe(Type<RangedGameplayModifiable>& type);

    /// Overwrites the weapon stat with `value`; a value of another kind is refused with an error.
    void ApplyStatsModification(WeaponModifyType modifyType, const ModifyData& value);

    std::vector<Ref<WeaponModificationSO>> intrinsicMods;

protected:
    void OnStart() override;
};

}  // namespace tf
