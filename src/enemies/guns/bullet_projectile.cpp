/*
 * Moves a bullet by its own transform and resolves its single contact. Launch sets the facing once
 * and schedules the removal; OnFrame then advances along that facing with no further steering. The
 * first trigger contact disables the component, swaps the visuals and applies damage to whatever
 * lies within a small sphere, not just to the collider that was touched.
 */
#include "enemies/guns/bullet_projectile.h"

#include "enemies/perception/senses_links.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "framework/timers/singleton_timer.h"

#include <limits>

namespace tf {
namespace {

// A plain normalize would divide by zero when two positions coincide; here the result is a zero
// vector, meaning no push.
glm::vec3 UnitOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kEpsilon ? v / length : glm::vec3(0);
}

}  // namespace

void BulletProjectile::Describe(Type<BulletProjectile>& type) {
    type.Base<Projectile>();
    type.Field("speed", &BulletProjectile::speed);
    type.Field("damageRadius", &BulletProjectile::damageRadius);
    type.Field("hitImpulse", &BulletProjectile::hitImpulse);
    type.Field("damageMask", &BulletProjectile::damageMask);
    type.Field("visual1", &BulletProjectile::visual1);
    type.Field("visual2", &BulletProjectile::visual2);
}

float BulletProjectile::GetFlyTime(ProjectileInfo info) {
    // Also catches a negative or NaN speed; such a bullet never arrives.
    if (!(speed > 0)) return std::numeric_limits<float>::infinity();
    return glm::distance(info.launchPoint, info.targetPosition) / speed;
}

void BulletProjectile::Launch(ProjectileInfo info) {
    SceneObject::Destroy(object(), kLifetime);
    if (SceneObject* owner = info.owner.get()) {
        // The bullet may start inside its shooter, and without this that contact would use up its
        // only hit.
        Collider* own = object().Get<Collider>();
        Collider* theirs = owner->Get<Collider>();
        if (own && theirs) Physics::IgnoreCollision(*own, *theirs);
    }
    const glm::vec3 direction = info.targetPosition - info.launchPoint;
    // Only the direction to the target matters: the bullet flies on past it. If both points
    // coincide, the rotation stays as it was.
    if (glm::length(direction) > kEpsilon) transform().SetRotation(LookRotation(glm::normalize(direction)));
}

void BulletProjectile::OnFrame() {
    transform().Translate(glm::vec3(0, 0, speed * Time::deltaTime()));
}

void BulletProjectile::OnTriggerEnter(Collider&) {
    if (!enabled()) return;
    // Disabled before anything else, so a later contact stops at the check above and cannot deal
    // damage again.
    SetEnabled(false);
    if (MeshRenderer* body = visual1.get()) body->SetEnabled(false);
    if (MeshRenderer* flash = visual2.get()) {
        Tween::Scale(flash->transform(), kFlashScale, kFlashTime);
        SingletonTimer::AddTimer(kFlashTime, Callback(this, &BulletProjectile::HideFlash));
    }
    // This delay is far longer than the flash, which leaves HideFlash time to run.
    SceneObject::Destroy(object(), kAfterHitLifetime);

    const glm::vec3 position = transform().position();
    for (Collider* collider : Physics::OverlapSphere(position, damageRadius, damageMask)) {
        if (Component* breakable = senses_links::ShotBreakable(*collider))
            senses_links::Break(*breakable, position, UnitOrZero(breakable->transform().position() - position));
        SceneObject* agent = senses_links::Agent();
        // Matches only colliders that sit on the agent's own object. The push points from the
        // bullet to the agent, height included.
        if (agent && &collider->object() == agent)
            senses_links::HitAgent(damage, UnitOrZero(agent->transform().position() - position) * hitImpulse);
    }
}

void BulletProjectile::HideFlash() {
    if (MeshRenderer* flash = visual2.get()) flash->SetEnabled(false);
}

}  // namespace tf
