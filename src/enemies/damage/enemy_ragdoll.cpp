/*
 * Switches an enemy from an animated figure to a physics ragdoll. At start it gathers the bodies
 * and colliders under the root bone, leaves the weapon out, freezes what it gathered and
 * subscribes to the death event. The death handler thaws the bones, stops the animator and the
 * figure's own collider and body, and throws the root bone. The weapon follows on two timers,
 * which let it go and then turn its collider on.
 */
#include "enemies/damage/enemy_ragdoll.h"

#include "enemies/damage/damageable2.h"
#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/core/codec.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "framework/timers/singleton_timer.h"

namespace tf {
namespace {

constexpr float kWeaponDropDelay = 0.2f;      // seconds after death
constexpr float kWeaponColliderDelay = 0.3f;  // seconds after death

}  // namespace

void EnemyRagdoll::Describe(Type<EnemyRagdoll>& type) {
    type.Field("rootBoneRB", &EnemyRagdoll::rootBoneRB).Required();
    type.Field("hitBoneRB", &EnemyRagdoll::hitBoneRB).Required();
    type.Field("weaponRB", &EnemyRagdoll::weaponRB);
}

Transform* EnemyRagdoll::RootBone() const {
    Rigidbody* body = rootBoneRB.get();
    return body ? &body->transform() : nullptr;
}

Transform* EnemyRagdoll::HitBone() const {
    Rigidbody* body = hitBoneRB.get();
    return body ? &body->transform() : nullptr;
}

void EnemyRagdoll::OnStart() {
    animator = Get<Animator>();
    rb = Get<Rigidbody>();
    myCollider = Get<Collider>();
    // Has to be set before the bones are gathered, since the collider loop below compares against
    // it to leave the weapon out.
    if (Rigidbody* weapon = weaponRB.get()) weaponCollider = weapon->object().Get<Collider>();
    allMyBonesRB.clear();
    allMyBonesC.clear();
    if (Rigidbody* root = rootBoneRB.get()) {
        // The weapon hangs under a hand but is let go on its own clock, so it is not one of the bones.
        for (Rigidbody* body : root->object().GetAllInChildren<Rigidbody>(true))
            if (body != weaponRB.get()) allMyBonesRB.emplace_back(body);
        for (Collider* collider : root->object().GetAllInChildren<Collider>(true))
            if (collider != weaponCollider.get()) allMyBonesC.emplace_back(collider);
    }
    // Works on the two lists, so it must come after they are filled.
    FreezeRagdoll(true);
    if (auto* damageable = Get<Damageable2>())
        damageable->EventDeath.Add(*this, [this](float, glm::vec3 impulse) { EnableRagdoll(impulse); });
}

void EnemyRagdoll::FreezeRagdoll(bool freeze) {
    for (const Ref<Rigidbody>& held : allMyBonesRB)
        if (Rigidbody* body = held.get()) {
            body->SetIsKinematic(freeze);
            body->SetDetectCollisions(!freeze);
        }
    // The weapon is in neither list, so neither freezing nor thawing touches its body or collider.
    for (const Ref<Collider>& held : allMyBonesC)
        if (Collider* collider = held.get()) collider->SetEnabled(!freeze);
}

void EnemyRagdoll::EnableRagdoll(glm::vec3 impulse) {
    // The figure's own ragdoll keeps watch over the fall and freezes the heap once it lies still.
    if (auto* figure = Get<Ragdoll>()) figure->SetSimulated(true);
    FreezeRagdoll(false);
    // A running animator would go on posing the bones that physics now moves.
    if (Animator* own = animator.get()) own->SetEnabled(false);
    // Left on, this collider would stay where the enemy stood while the bones fall away, since its
    // body is made kinematic next.
    if (Collider* own = myCollider.get()) own->SetEnabled(false);
    if (Rigidbody* own = rb.get()) {
        own->SetIsKinematic(true);
        own->SetVelocity(glm::vec3(0));
        own->SetAngularVelocity(glm::vec3(0));
    }
    // Set after the thaw, because a kinematic body is not driven by its velocity. The impulse is
    // used directly as a velocity, so mass does not scale it.
    if (Rigidbody* root = rootBoneRB.get()) root->SetVelocity(impulse);
    Tweens::Kill(transform());
    if (!weaponRB) return;
    SingletonTimer::AddTimer(kWeaponDropDelay, Callback(this, &EnemyRagdoll::DropWeapon), false, 0, this);
    // Fires 0.1 s after the drop. Nothing in this class turns the weapon's collider off, so the
    // delay only shows when the collider starts disabled.
    SingletonTimer::AddTimer(kWeaponColliderDelay,
                             Callback(*this,
                                      [this] {
                                          if (Collider* collider = weaponCollider.get()) collider->SetEnabled(true);
                                      }),
                             false, 0, this);
}

void EnemyRagdoll::DropWeapon() {
    Rigidbody* weapon = weaponRB.get();
    // The weapon may have been destroyed during the delay, so it is looked up again here.
    if (!weapon) return;
    weapon->transform().SetParent(nullptr, true);
    weapon->SetIsKinematic(false);
    // This is the root's speed at the moment of the drop, not the killing impulse. With the root
    // at (0, -1, 3) and the weapon at (1, 0, 0), the weapon leaves at (1, -2, 6).
    const glm::vec3 rootVelocity = rootBoneRB ? rootBoneRB->velocity() : glm::vec3(0);
    weapon->SetVelocity(weapon->velocity() + 2.0f * rootVelocity);
}

}  // namespace tf
