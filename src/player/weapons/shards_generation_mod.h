#pragma once

#include "engine/physics/layers.h"
#include "player/weapons/weapon_modification.h"

#include <glm/glm.hpp>

namespace tf {

class ParticleSystem;

/// A modification that makes a projectile which strikes a target burst, a moment later, into a fan
/// of shards; each seeks a further enemy near its own line and may explode where it lands.
class ShardsGenerationModSO : public WeaponModificationSO {
public:
    static void Describe(Type<ShardsGenerationModSO>& type);

    static constexpr float projectileGlobalY = 1;    // height of every shard
    static constexpr float shift = 1;                // shards start this far from the hit along their line
    static constexpr float maxAutotarDistance = 20;  // how far a shard looks for a target

    void OnUpgradeApply(WeaponGameplay& weapon) override { (void)weapon; }
    void OnProjectileLaunch(WeaponGameplay& weapon, PlayerProjectile* projectile, ITargetable* target) override {
        (void)weapon, (void)projectile, (void)target;
    }
    void OnHit(WeaponGameplay& weapon, PlayerProjectile* projectile, ITargetable* target) override;
    /// A shard's own strike: it explodes there when the shards do.
    void OnHit(PlayerProjectile* projectile, ITargetable* target);
    /// One shard from the hit at `from`, walls by `shardWalls`.
    PlayerProjectile* LaunchProjectile(bool toDir, ITargetable* target, glm::vec3 attackDir, glm::vec3 from,
                                       int shardWalls);
    glm::vec3 GetShootDirection(bool toDir, ITargetable* target, glm::vec3 attackDir, glm::vec3 from);
    void Explosion(glm::vec3 pos);

    int shardsAmount = 2;
    float angSpan = 0;      // full angle of the fan, degrees
    float hitImpulse = 0;   // push given by the shards and their blasts
    float error = 35;       // largest angle between a shard's line and a target it turns to, degrees
    float appearDelay = 0;  // seconds between the hit and the burst
    Ref<PlayerProjectile> shardProjectile;
    int wallBouncesN = 0;  // wall bounces each shard gets
    bool withExplosion = false;
    Ref<ParticleSystem> explosionEffect;
    float explosionRadius = 0;
    LayerMask explosionBreakMask;
    LayerMask wallsMask;   // the walls of the last hit handled
    glm::vec3 projPos{0};  // where the last handled projectile was at its hit

private:
    /// The fan, from `from` around the hit direction `hitDir`, passing over `struck`.
    void Burst(glm::vec3 from, int shardWalls, glm::vec3 hitDir, ITargetable* struck);
};

}  // namespace tf
