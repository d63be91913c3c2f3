/*
 * Answers a projectile's strike on a target with a delayed fan of new projectiles. The weapon's
 * hit event reaches the first OnHit, which captures the place and walls of the hit and sets a
 * timer for Burst. Burst gives each shard a line within the fan, looks for an enemy near it and
 * has LaunchProjectile send the shard homing or straight. Shards report to the other OnHit, which
 * can only explode, so a shard's strike does not start another burst through it.
 */
#include "player/weapons/shards_generation_mod.h"

#include "enemies/damage/damageable2.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/extensions/helper.h"
#include "framework/timers/singleton_timer.h"
#include "player/weapons/auto_targeting.h"
#include "player/weapons/modification_explosion.h"
#include "player/weapons/player_projectile.h"

#include <algorithm>

namespace tf {

void ShardsGenerationModSO::Describe(Type<ShardsGenerationModSO>& type) {
    type.Base<WeaponModificationSO>();
    type.Field("shardsAmount", &ShardsGenerationModSO::shardsAmount);
    type.Field("angSpan", &ShardsGenerationModSO::angSpan);
    type.Field("hitImpulse", &ShardsGenerationModSO::hitImpulse);
    type.Field("error", &ShardsGenerationModSO::error);
    type.Field("appearDelay", &ShardsGenerationModSO::appearDelay);
    type.Field("shardProjectile", &ShardsGenerationModSO::shardProjectile);
    type.Field("wallBouncesN", &ShardsGenerationModSO::wallBouncesN);
    type.Field("withExplosion", &ShardsGenerationModSO::withExplosion);
    type.Field("explosionEffect", &ShardsGenerationModSO::explosionEffect);
    type.Field("explosionRadius", &ShardsGenerationModSO::explosionRadius);
    type.Field("explosionBreakMask", &ShardsGenerationModSO::explosionBreakMask);
}

void ShardsGenerationModSO::OnHit(WeaponGameplay& weapon, PlayerProjectile* projectile, ITargetable* target) {
    (void)weapon;
    // Ray hits come without a projectile and wall hits without a target, and neither bursts.
    Component* struck = target ? target->AsComponent() : nullptr;
    if (!projectile || !struck) return;
    wallsMask = LayerMask(projectile->WallsMask());
    projPos = projectile->transform().position();
    // Each burst keeps the place and walls of its own hit, so two hits in quick succession burst
    // from where each of them struck.
    const glm::vec3 from = projPos;
    const int shardWalls = wallsMask.value;
    // The middle of the fan is the line from the projectile to the struck object's transform, not
    // the flight direction. It is measured now, so movement during the delay does not turn the
    // fan.
    const glm::vec3 hitDir = struck->transform().position() - from;
    // The struck object may be gone before the timer fires. The reference then yields null, and
    // Burst runs with no target to pass over.
    const Ref<Component> struckRef(struck);
    SingletonTimer::AddTimer(appearDelay, Callback(*this, [this, from, shardWalls, hitDir, struckRef] {
                                 Burst(from, shardWalls, hitDir, dynamic_cast<ITargetable*>(struckRef.get()));
                             }));
}

// The shards divide the span evenly, both edges included: three shards over 90 degrees take -45, 0
// and 45, while two take only -45 and 45. The single shard is a separate case because the division
// would be by zero. An amount of zero launches nothing.
void ShardsGenerationModSO::Burst(glm::vec3 from, int shardWalls, glm::vec3 hitDir, ITargetable* struck) {
    for (int i = 0; i < shardsAmount; ++i) {
        // A lone shard flies straight along the hit.
        const float share = shardsAmount == 1
                                ? 0.5f
                                : std::clamp(static_cast<float>(i) / static_cast<float>(shardsAmount - 1), 0.0f, 1.0f);
        const float angle = glm::mix(-angSpan / 2, angSpan / 2, share);
        const glm::vec2 turned = Helper::RotateVector(glm::vec2(hitDir.x, hitDir.z), angle);
        // Height is dropped, so the search line and a straight shard's path are level.
        const glm::vec3 line(turned.x, 0, turned.y);
        ITargetable* found = AutoTargeting::TryFindTarget(line, error, from, shardWalls, struck, maxAutotarDistance);
        const glm::vec3 along = glm::length(line) > kEpsilon ? glm::normalize(line) : glm::vec3(0);
        // Each shard is launched before the next one searches, so an enemy marked in
        // LaunchProjectile is already marked by then.
        LaunchProjectile(found == nullptr, found, along, from, shardWalls);
    }
}

// For a targeted shard this aims at the target's transform, not at its AimPoint. LaunchProjectile
// uses the result only to offset the start; the homing itself is left to the projectile.
glm::vec3 ShardsGenerationModSO::GetShootDirection(bool toDir, ITargetable* target, glm::vec3 attackDir,
                                                   glm::vec3 from) {
    if (toDir) return attackDir;
    if (Component* aim = target ? target->AsComponent() : nullptr) {
        const glm::vec3 v = aim->transform().position() - from;
        return glm::length(v) > kEpsilon ? glm::normalize(v) : glm::vec3(0);
    }
    return glm::vec3(0);
}

// `target` may be null only when `toDir` is true, as the other branch dereferences it. Without a
// shard template nothing is launched and the result is null.
PlayerProjectile* ShardsGenerationModSO::LaunchProjectile(bool toDir, ITargetable* target, glm::vec3 attackDir,
                                                          glm::vec3 from, int shardWalls) {
    PlayerProjectile* shardTemplate = shardProjectile.get();
    if (!shardTemplate) return nullptr;
    const glm::vec3 dir = GetShootDirection(toDir, target, attackDir, from);
    glm::vec3 start = from + shift * dir;
    // The height is overwritten after the offset: a hit at (2, 0.4, 3) with direction (1, 0, 0)
    // starts the shard at (3, 1, 3).
    start.y = projectileGlobalY;
    PlayerProjectile* shard = SceneObject::Instantiate(shardTemplate->object()).Get<PlayerProjectile>();
    if (toDir) {
        shard->LaunchAtDir(start, attackDir, nullptr, hitImpulse);
    } else {
        // The enemy is marked before the shard leaves. Targets without a receiver or an owner skip
        // the marking but are still flown at.
        if (auto* receiver = dynamic_cast<Damageable2*>(target->AsComponent()))
            if (EnemyFSM* owner = receiver->owner.get())
                if (EnemyCollection* enemies = EnemyCollection::instance().get()) enemies->AddToAlmostKilled(*owner);
        shard->LaunchAtEnemy(start, target, hitImpulse);
    }
    // The walls, the handler and the bounces are set after the launch but before this call
    // returns, so the shard has them for its flight.
    shard->SetWallsMask(shardWalls);
    shard->onHit.Add(*this, [this](PlayerProjectile* hitBy, ITargetable* struck) { OnHit(hitBy, struck); });
    // Overwrites the bounce count that came with the template, even when wallBouncesN is zero.
    shard->ApplyModification(ProjectileModifyType::WallBounceN, wallBouncesN);
    return shard;
}

// The target is not looked at, so a shard stopped by a wall explodes just like one that struck an
// enemy. A bounce raises no hit and causes no blast.
void ShardsGenerationModSO::OnHit(PlayerProjectile* projectile, ITargetable* target) {
    (void)target;
    if (withExplosion && projectile) Explosion(projectile->transform().position());
}

void ShardsGenerationModSO::Explosion(glm::vec3 pos) {
    // The blast pushes with the same hitImpulse as the shards, so changing it affects both.
    ExplodeAt(pos, ModificationBlast{explosionEffect, explosionRadius, explosionBreakMask, hitImpulse, nullptr});
}

}  // namespace tf
