/*
 * Extends the ordinary guard with a phase after each hit it survives, a hat that flies off once
 * and a row of health pips. The damage receiver's two events drive it: a surviving hit switches to
 * the phase module and records where the guard stood, and a death clears the pips. Cycle then runs
 * the phase in place of the base behaviour, and when it finishes sends the guard to the recorded
 * spot. While the phase is current, noises and alerts are dropped, so nothing they would start can
 * cut it short.
 */
#include "enemies/bosses/heavy_johnny_fsm.h"

#include "enemies/bosses/boss_phases_mod_fsm.h"
#include "enemies/damage/damageable2.h"
#include "enemies/perception/shooting_base_fsm.h"
#include "enemies/perception/wandering_mod_fsm.h"
#include "engine/core/codec.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "framework/timers/singleton_timer.h"

namespace tf {
namespace {

constexpr float kPopTime = 0.4f;        // seconds
constexpr float kPopScale = 1.4f;       // times the pip's scale
constexpr float kDisappearTime = 0.3f;  // seconds
constexpr float kHatColliderOn = 0.1f;  // seconds after the kick: clear of the guard's own body
constexpr float kHatColliderOff = 3;    // seconds after the kick: the hat is gone

void FadeOut(SpriteRenderer* sprite, float seconds) {
    if (!sprite) return;
    // Only alpha changes; the target keeps the sprite's present colour.
    Color target = sprite->color;
    target.a = 0;
    Tween::To(
        *sprite, [sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, target, seconds);
}

}  // namespace

void HeavyJohnnyFSM::HealthPoint::Describe(Type<HealthPoint>& type) {
    type.Field("bar", &HealthPoint::bar);
    type.Field("barBack", &HealthPoint::barBack);
    type.Field("barOutline", &HealthPoint::barOutline);
}

// The flag is set even when there is no fill sprite, so a later call does nothing either way. A
// fill at scale 0.5 swells to 0.7 as it fades.
void HeavyJohnnyFSM::HealthPoint::Pop() {
    if (damaged) return;
    damaged = true;
    SpriteRenderer* fill = bar.get();
    if (!fill) return;
    FadeOut(fill, kPopTime);
    Transform& place = fill->transform();
    Tween::Scale(place, place.localScale() * kPopScale, kPopTime);
}

// Has its own flag, apart from the one in Pop, so a pip that has already lost its fill can still
// fade its back and outline.
void HeavyJohnnyFSM::HealthPoint::Disappear() {
    if (disappeared) return;
    disappeared = true;
    FadeOut(bar.get(), kDisappearTime);
    FadeOut(barBack.get(), kDisappearTime);
    FadeOut(barOutline.get(), kDisappearTime);
}

void HeavyJohnnyFSM::Describe(Type<HeavyJohnnyFSM>& type) {
    type.Base<JohnnyFSM>();
    type.Field("healthPoints", &HeavyJohnnyFSM::healthPoints);
    type.Field("hat", &HeavyJohnnyFSM::hat);
}

void HeavyJohnnyFSM::OnStart() {
    JohnnyFSM::OnStart();
    phases = Get<BossPhasesModFSM>();
    if (Rigidbody* body = hat.get()) hatCollider = body->object().Get<Collider>();
    if (Damageable2* damageable = _damageable.get()) {
        // The receiver raises the damage event only for hits the enemy survives; a killing blow
        // raises the death event alone, so OnHit never runs for it.
        damageable->EventDamage.Add(*this, [this](float, glm::vec3 impulse) { OnHit(impulse); });
        damageable->EventDeath.Add(*this, [this](float, glm::vec3) { OnDeath(); });
    }
    current = _move;
}

bool HeavyJohnnyFSM::InPhase() const {
    // The null check matters: without a phases module, an empty current module would otherwise
    // compare equal and count as a phase.
    return phases && Current() == phases.get();
}

void HeavyJohnnyFSM::OnHit(glm::vec3 hitImpulse) {
    if (BossPhasesModFSM* phase = phases.get()) {
        SwitchCurrent(phase);
        phase->Hit(hitImpulse);
    }
    // The guard's own position at the moment of the hit, kept because the phase may move it before
    // Cycle uses the value.
    hitPosition = transform().position();
    if (!hatKicked) KickHat(hitImpulse);
    const Damageable2& damageable = *_damageable;
    // Health has already been reduced here. With a maximum of 3 and hits of 1, the first hit
    // leaves 2 and pops index 1, the second leaves 1 and pops index 2; index 0 is left for the
    // death.
    PopPip(static_cast<int>(damageable.HealthMax()) - static_cast<int>(damageable.Health()));
}

void HeavyJohnnyFSM::KickHat(glm::vec3 hitImpulse) {
    // Set before the hat is looked up, so the kick is tried only once, hat or no hat.
    hatKicked = true;
    Rigidbody* body = hat.get();
    if (!body) return;
    body->transform().SetParent(nullptr, true);
    // The body has to stop being kinematic before the impulse, since forces do not move a
    // kinematic body.
    body->SetIsKinematic(false);
    body->SetDetectCollisions(true);
    body->AddForce(hitImpulse, ForceMode::Impulse);
    Collider* collider = hatCollider.get();
    if (!collider) return;
    // Off at first so the hat does not collide with the guard it starts on; the first timer turns
    // it on and the second turns it off for good.
    collider->SetEnabled(false);
    SingletonTimer::AddTimer(kHatColliderOn, Callback(*collider, [collider] { collider->SetEnabled(true); }), false, 0,
                             collider);
    SingletonTimer::AddTimer(kHatColliderOff, Callback(*collider, [collider] { collider->SetEnabled(false); }), false,
                             0, collider);
}

void HeavyJohnnyFSM::PopPip(int index) {
    if (index < 0 || index >= static_cast<int>(healthPoints.size())) return;
    healthPoints[static_cast<std::size_t>(index)].Pop();
}

void HeavyJohnnyFSM::OnDeath() {
    // The killing blow skips OnHit, so its pip is popped here, before the whole row fades.
    PopPip(0);
    for (HealthPoint& pip : healthPoints) pip.Disappear();
}

void HeavyJohnnyFSM::Cycle(float delta) {
    if (!InPhase()) {
        JohnnyFSM::Cycle(delta);
        return;
    }
    BossPhasesModFSM& phase = *phases;
    if (!phase.isFinished()) {
        phase.Act(delta);
        return;
    }
    if (ShootingBaseFSM* shooting = _shooting.get()) shooting->ResetCone();
    // Calls the base version on purpose: the phase is still the current module here, so this
    // class's own override would return without doing anything.
    JohnnyFSM::HearGuranteed(hitPosition);
}

void HeavyJohnnyFSM::HearGuranteed(glm::vec3 hearPos) {
    if (InPhase()) return;
    JohnnyFSM::HearGuranteed(hearPos);
}

void HeavyJohnnyFSM::Alert(glm::vec3 noisePos, bool retranslate) {
    if (InPhase()) return;
    JohnnyFSM::Alert(noisePos, retranslate);
}

}  // namespace tf
