/*
 * Breaks a barrel into pieces and spreads the blast to whatever stands around it. Weapon hits,
 * falling corpses and other explosions reach the barrel through Break; BreakVirtual then swaps the
 * intact model for the pieces, throws them and calls Explode. Explode searches around the barrel
 * three times: for breakables, for guards to hurt and for guards to alert. Neighbouring barrels
 * are broken through a timer, which is how a blast travels along a row.
 */
#include "flow/world/explosive_barrel.h"

#include "enemies/damage/damageable2.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/fsm/johnny_fsm.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/timers/singleton_timer.h"

namespace tf {

namespace {

constexpr glm::vec3 kUp{0, 1, 0};
constexpr float kSettle = 3, kSettleSpread = 1;  // seconds before the pieces fall through, plus a random share
constexpr float kGuardDamage = 1;

// Gives zero for a vector too short to have a direction, so that two objects at the same spot do
// not cause a division by zero. The caller's push along that direction then vanishes.
glm::vec3 Normalised(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0);
}

}  // namespace

void ExplosiveBarrel::Describe(Type<ExplosiveBarrel>& type) {
    type.Base<Breakable>();
    type.Field("movable", &ExplosiveBarrel::movable);
    type.Field("power", &ExplosiveBarrel::power);
    type.Field("brokenParent", &ExplosiveBarrel::brokenParent);
    type.Field("clear", &ExplosiveBarrel::clear);
    type.Field("explosionEffect", &ExplosiveBarrel::explosionEffect);
    type.Field("explosionBreakRadius", &ExplosiveBarrel::explosionBreakRadius);
    type.Field("explosionBreakMask", &ExplosiveBarrel::explosionBreakMask);
    type.Field("explosionDmgRadius", &ExplosiveBarrel::explosionDmgRadius);
    type.Field("explosionChainDelay", &ExplosiveBarrel::explosionChainDelay);
    type.Field("explosionImpulse", &ExplosiveBarrel::explosionImpulse);
    type.Field("explosionPushImpulse", &ExplosiveBarrel::explosionPushImpulse);
    type.Field("myPiecesFlySpeed", &ExplosiveBarrel::myPiecesFlySpeed);
    type.Field("explosionHeardRadius", &ExplosiveBarrel::explosionHeardRadius);
    type.Action("fakebreak", &ExplosiveBarrel::fakebreak);
}

void ExplosiveBarrel::OnCreate() {
    _rb = Ref<Rigidbody>(object().Get<Rigidbody>());
    brokenParts = GatherShards(brokenParent.get());
}

// Only violent causes break a barrel; characters bumping into it and speedy objects do not. The
// switch has no default, so a value outside the listed ones falls through to BadSource.
bool ExplosiveBarrel::ShouldBreak(BreakSource source) {
    switch (source) {
        case BreakSource::FromShooting:
        case BreakSource::FromExplosion:
        case BreakSource::FromCorpseFalling:
            return true;
        case BreakSource::FromCharacterCollision:
        case BreakSource::FromEnemyCollision:
        case BreakSource::FromSpeedyObjects:
            return false;
    }
    BadSource();
}

// Damage and direction are ignored: one hit of any strength is enough. The barrel's own position
// serves as the break point, and only the impulse shapes how the pieces fly.
void ExplosiveBarrel::Hit(float, glm::vec3, glm::vec3 impulse) {
    Break(transform().position(), impulse);
}

void ExplosiveBarrel::Push(glm::vec3 impulse) {
    if (Rigidbody* body = _rb.get()) body->AddForce(impulse, ForceMode::VelocityChange);
}

void ExplosiveBarrel::fakebreak() {
    // The random point only affects how the pieces are pushed; Explode still centres its blast on
    // the barrel's own position.
    Break(Application::Get().random().InsideUnitSphere(), glm::vec3(0, 0, 1));
}

void ExplosiveBarrel::OnCollisionEnter(const Collision& collision) {
    Rigidbody* body = collision.rigidbody;
    if (!body) return;
    if (collision.collider->object().layer() != LayerMask::NameToLayer("CharacterBones")) return;
    // The layer alone does not settle it: the body must also belong to a corpse, or the contact is
    // ignored.
    if (!IsCorpseBody(*body)) return;
    Break(ContactPoint(collision), ContactImpulse(collision));
}

void ExplosiveBarrel::BreakVirtual(glm::vec3 pos, glm::vec3 impulse) {
    if (Transform* holder = brokenParent.get()) holder->object().SetActive(true);
    if (Transform* intact = clear.get()) {
        intact->object().SetActive(false);
        if (Transform* holder = brokenParent.get()) {
            // The pieces take over the pose of the intact model at this moment, since the barrel
            // may have been pushed away from where it was placed.
            holder->SetPosition(intact->position());
            holder->SetRotation(intact->rotation());
        }
    }
    // The intact barrel's collider sits on the barrel itself, where breakers find it; once the
    // barrel is in pieces it must not stay behind as an invisible block.
    for (Collider* collider : object().GetAll<Collider>()) collider->SetEnabled(false);
    // With its colliders off nothing would hold the body up, so it is made kinematic and stays
    // where the blast is to be centred.
    if (Rigidbody* body = _rb.get()) body->SetIsKinematic(true);
    for (const Ref<Rigidbody>& piece : brokenParts) {
        Rigidbody* body = piece.get();
        if (!body) continue;
        const glm::vec3 d = Normalised(pos - body->transform().position());
        // The incoming impulse is added to a kick along d and half as much upwards, and power
        // scales the sum. With the defaults, an impulse of (5, 0, 0) and a zero d give (5, 2, 0).
        body->AddForceAtPosition(power * (impulse + myPiecesFlySpeed * d + 0.5f * myPiecesFlySpeed * kUp), pos,
                                 ForceMode::Impulse);
    }
    ScheduleShardCleanup(brokenParts, kSettle + kSettleSpread * Application::Get().random().Value());
    // Comes last, so that the search for neighbours runs with this barrel's own colliders already
    // off.
    Explode();
}

void ExplosiveBarrel::Explode() {
    if (ParticleSystem* effect = explosionEffect.get()) {
        SceneObject::CloneOptions options;
        // The copy hangs under the barrel's parent, not under the barrel, and is removed after
        // kEffectLife. The original effect stays untouched as a template.
        options.parent = transform().parent();
        options.position = effect->transform().position();
        options.rotation = effect->transform().rotation();
        SceneObject& copy = SceneObject::Instantiate(effect->object(), options);
        copy.SetActive(true);
        if (ParticleSystem* played = copy.Get<ParticleSystem>()) played->Play();
        SceneObject::Destroy(copy, kEffectLife);
    }

    const glm::vec3 p = transform().position();
    for (Collider* collider : Physics::OverlapSphere(p, explosionBreakRadius, explosionBreakMask)) {
        // The Breakable is looked up on the collider's own object, so the two must sit together to
        // be found.
        Breakable* breakable = collider->object().Get<Breakable>();
        if (!breakable || !breakable->ShouldBreak(BreakSource::FromExplosion)) continue;
        const glm::vec3 dir = Normalised(breakable->transform().position() - p);
        if (auto* barrel = dynamic_cast<ExplosiveBarrel*>(breakable)) {
            // A neighbouring barrel is shoved now but breaks only after explosionChainDelay. At
            // 0.2 s, the second barrel of a row goes off 0.2 s after the first and the third after
            // 0.4 s. The direction is fixed now, while the target is looked up again later because
            // it may be gone by then.
            barrel->Push(dir * explosionPushImpulse);
            Ref<ExplosiveBarrel> next(barrel);
            Ref<ExplosiveBarrel> self(this);
            const glm::vec3 chained = dir * explosionImpulse;
            SingletonTimer::AddTimer(explosionChainDelay, Callback(*this, [next, self, chained] {
                                         if (ExplosiveBarrel* target = next.get())
                                             target->Break(self->transform().position(), chained);
                                     }));
        } else {
            // Anything else breakable goes at once, within this same call.
            breakable->Break(p, dir * explosionImpulse);
        }
    }

    EnemyCollection* enemies = EnemyCollection::instance().get();
    // Without an enemy collection only the part about guards is skipped; the neighbours have been
    // dealt with already.
    if (!enemies) return;
    for (EnemyFSM* enemy : enemies->GetEnemies(p, explosionDmgRadius, false, true)) {
        const glm::vec3 dir = Normalised(enemy->transform().position() - p);
        if (Damageable2* damageable = enemy->GetDamageable().get()) damageable->DoDamage(kGuardDamage, -dir, dir);
    }
    // The hearing radius is measured from the same centre, so by default its 12 units take in the
    // 3-unit damage circle as well. Only a JohnnyFSM reacts.
    for (EnemyFSM* enemy : enemies->GetEnemies(p, explosionHeardRadius, false, true))
        if (auto* johnny = dynamic_cast<JohnnyFSM*>(enemy)) johnny->HearGuranteed(p);
}

}  // namespace tf
