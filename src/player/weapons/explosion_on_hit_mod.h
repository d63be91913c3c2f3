#pragma once

#include "engine/physics/layers.h"
#include "player/weapons/weapon_modification.h"

#include <glm/glm.hpp>

namespace tf {

class ParticleSystem;

/// A modification that turns every hit of the weapon into a blast: breakables around break, the
/// other enemies around take a point of damage each, and the level's alarm goes off.
class ExplosionOnHitModSO : public WeaponModificationSO {
public:
    static void Describe(Type<ExplosionOnHitModSO>& type);

    static constexpr float projectileGlobalY = 1;  // height of the blast's centre

    void OnUpgradeApply(WeaponGameplay& weapon) override { (void)weapon; }
    void OnProjectileLaunch(WeaponGameplay& weapon, PlayerProjectile* projectile, ITargetable* target) override {
        (void)weapon, (void)projectile, (void)target;
    }
    void OnHit(WeaponGameplay& weapon, PlayerProjectile* projectile, ITargetable* target) override;
    /// The blast at `pos`; `ignoreTarget` already took the shot and is not hurt again.
    void Explosion(glm::vec3 pos, ITargetable* ignoreTarget);

    float explosionRadius = 0;
    float hitImpulse = 0;
    Ref<ParticleSystem> explosionEffect;
    LayerMask explosionBreakMask;
};

}  // namespace tf
