/*
 * Turns a hit into a blast in two steps: the hit handler picks the centre, then the second method
 * hands the described fields to ExplodeAt and raises the alarm at the same point.
 */
#include "player/weapons/explosion_on_hit_mod.h"

#include "enemies/damage/damageable2.h"
#include "enemies/damage/targetable.h"
#include "enemies/perception/alert_enabler.h"
#include "engine/core/codec.h"
#include "engine/render/particles.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "player/weapons/modification_explosion.h"
#include "player/weapons/player_projectile.h"

namespace tf {

void ExplosionOnHitModSO::Describe(Type<ExplosionOnHitModSO>& type) {
    type.Base<WeaponModificationSO>();
    type.Field("explosionRadius", &ExplosionOnHitModSO::explosionRadius);
    type.Field("hitImpulse", &ExplosionOnHitModSO::hitImpulse);
    type.Field("explosionEffect", &ExplosionOnHitModSO::explosionEffect);
    type.Field("explosionBreakMask", &ExplosionOnHitModSO::explosionBreakMask);
}

void ExplosionOnHitModSO::OnHit(WeaponGameplay& weapon, PlayerProjectile* projectile, ITargetable* target) {
    (void)weapon;
    glm::vec3 centre;
    // The struck target outranks the projectile, since a ray hit brings no projectile at all; with
    // neither there is no place for a blast.
    if (Component* struck = target ? target->AsComponent() : nullptr)
        centre = struck->transform().position();
    else if (projectile)
        centre = projectile->transform().position();
    else
        return;
    centre.y = projectileGlobalY;
    Explosion(centre, target);
}

void ExplosionOnHitModSO::Explosion(glm::vec3 pos, ITargetable* ignoreTarget) {
    ModificationBlast blast{explosionEffect, explosionRadius, explosionBreakMask, hitImpulse, nullptr};
    // ExplodeAt compares receivers by address, so the target is cast to that type; anything else
    // gives null, and then nobody is spared.
    blast.skip = ignoreTarget ? dynamic_cast<const Damageable2*>(ignoreTarget->AsComponent()) : nullptr;
    ExplodeAt(pos, blast);
    if (AlertEnabler* alarm = AlertEnabler::instance().get()) alarm->Alert(pos);
}

}  // namespace tf
