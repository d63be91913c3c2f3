/*
 * Holds the turret's three behaviours: sweeping the head, aiming it at the agent, and firing. Each
 * does one step per UpdateState call and keeps its own data, so leaving the turret's active list
 * simply pauses it. The sweep and the aim share one head transform, which they receive through
 * Setup, and each overwrites its rotation. Firing reads the agent's position itself and does not
 * depend on where the head points.
 */
#include "enemies/security/turrel_states.h"

#include "enemies/perception/senses_links.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "flow/services/audio_manager.h"
#include "flow/services/audio_pack.h"
#include "framework/debugdraw/ddraw.h"
#include "framework/extensions/helper.h"

namespace tf {

void TurrelPatrolFSM::Describe(Type<TurrelPatrolFSM>& type) {
    type.Field("rotationTime", &TurrelPatrolFSM::rotationTime);
    type.Field("maxAngleRotation", &TurrelPatrolFSM::maxAngleRotation);
}

// The current yaw becomes the centre of the sweep, so this must run before anything turns the
// head. A rotationTime of 2 gives a period of 0.5; zero gives 0 instead of a division by zero.
void TurrelPatrolFSM::Setup(Transform& head) {
    turrelObect = &head;
    ang0 = head.localEulerAngles().y;
    period = rotationTime != 0 ? 1 / rotationTime : 0;
}

void TurrelPatrolFSM::UpdateState() {
    Transform* head = turrelObect.get();
    if (!head) return;
    rotationTimer += Time::deltaTime();
    glm::vec3 euler = head->localEulerAngles();
    // maxAngleRotation is the whole width, so 90 means 45 degrees to either side of ang0. The
    // timer advances only here, so after a pause the sweep resumes at the phase where it stopped.
    euler.y = Helper::WaveSin(rotationTimer, ang0, maxAngleRotation * 0.5f, period);
    head->SetLocalEulerAngles(euler);
}

void AimTargetFSM::Describe(Type<AimTargetFSM>& type) {
    type.Field("aimingObjectTransform", &AimTargetFSM::aimingObjectTransform);
}

void AimTargetFSM::Setup(Transform& aimed) {
    aimingObjectTransform = &aimed;
}

// The right-hand rotation acts first: it brings the barrels' x axis onto the forward axis, which
// the look rotation then points at the agent. Swapping the two would aim elsewhere. At almost no
// distance there is no direction to normalize, so the head keeps its pose.
void AimTargetFSM::UpdateState() {
    Transform* aimed = aimingObjectTransform.get();
    SceneObject* agent = senses_links::Agent();
    if (!aimed || !agent) return;
    const glm::vec3 d = agent->transform().position() - aimed->position();
    if (glm::length(d) < 1e-5f) return;
    // The head's barrels lie along its local x axis, a quarter turn from its forward.
    aimed->SetRotation(LookRotation(glm::normalize(d)) * AngleAxis(-90, glm::vec3(0, 1, 0)));
}

void ShootingModuleFSM::Describe(Type<ShootingModuleFSM>& type) {
    type.Field("killImpulse", &ShootingModuleFSM::killImpulse);
    type.Field("damage", &ShootingModuleFSM::damage);
    type.Field("timeBetweenShots", &ShootingModuleFSM::timeBetweenShots);
    type.Field("animationPullTime", &ShootingModuleFSM::animationPullTime);
    type.Field("animationPushTime", &ShootingModuleFSM::animationPushTime);
    type.Field("shootEffectLeft", &ShootingModuleFSM::shootEffectLeft);
    type.Field("shootEffectRight", &ShootingModuleFSM::shootEffectRight);
    type.Field("glassMask", &ShootingModuleFSM::glassMask);
    type.Field("trace1", &ShootingModuleFSM::trace1);
    type.Field("trace2", &ShootingModuleFSM::trace2);
    type.Field("leftDulo", &ShootingModuleFSM::leftDulo);
    type.Field("rightDulo", &ShootingModuleFSM::rightDulo);
}

void ShootingModuleFSM::OnCreate() {
    if (SpriteRenderer* trace = trace1.get()) Tweens::Kill(*trace);
    if (SpriteRenderer* trace = trace2.get()) Tweens::Kill(*trace);
}

// Clears tweens left from an earlier enabled spell, so they do not compete with those of new
// shots.
void ShootingModuleFSM::OnEnable() {
    for (SpriteRenderer* trace : {trace1.get(), trace2.get()})
        if (trace) Tweens::Kill(*trace);
    for (Transform* barrel : {leftDulo.get(), rightDulo.get()})
        if (barrel) Tweens::Kill(*barrel);
}

void ShootingModuleFSM::OnDisable() {
    StopAllRoutines();
}

void ShootingModuleFSM::UpdateState() {
    shootTimer += Time::deltaTime();
    if (shootTimer > timeBetweenShots) {
        // Subtracting keeps the overshoot and so the average rate: with 0.35 between shots, a
        // timer at 0.36 carries 0.01 over. At most one shot is fired per update.
        shootTimer -= timeBetweenShots;
        Shoot();
    }
}

void ShootingModuleFSM::Shoot() {
    leftShoot = !leftShoot;
    SceneObject* agent = senses_links::Agent();
    if (!agent) return;
    const glm::vec3 own = transform().position();
    const glm::vec3 d = agent->transform().position() - own;
    glm::vec3 flat = d;
    flat.y = 0;
    const float flatLength = glm::length(flat);
    // The push is level and has killImpulse as its length: an offset of (3, 2, 4) and an impulse
    // of 5 give (3, 0, 4).
    const glm::vec3 push = flatLength > 1e-6f ? flat / flatLength * killImpulse : glm::vec3(0);
    senses_links::HitAgent(damage * senses_links::EnemyDamage(), push);
    AudioManager::PlayAtPosition(AudioPack::AudioPlace::Shoot_Turret, own, false);

    if (leftShoot) {
        if (ParticleSystem* flash = shootEffectLeft.get()) flash->Play();
        Recoil(leftDulo.get(), trace1.get());
    } else {
        if (ParticleSystem* flash = shootEffectRight.get()) flash->Play();
        Recoil(rightDulo.get(), trace2.get());
    }

    // Walls do not stop the shot, but the glass in its line breaks.
    const float length = glm::length(d);
    // Unlike the push, the ray follows the full slope and ends at the agent's position, so glass
    // beyond that is not reached.
    if (length < 1e-6f) return;
    const glm::vec3 direction = d / length;
    RaycastHit hit;
    if (DDraw::Raycast(own, direction, hit, length, glassMask) && hit.collider)
        if (Component* breakable = senses_links::ShotBreakable(*hit.collider))
            senses_links::Break(*breakable, hit.point, direction);
}

void ShootingModuleFSM::Recoil(Transform* barrel, SpriteRenderer* trace) {
    if (!barrel) return;
    const Ref<SpriteRenderer> traceRef = trace;
    Transform* held = barrel;
    const float pushTime = animationPushTime;
    Tween::LocalMoveX(*barrel, -kRecoil, animationPullTime).OnComplete(*barrel, [held, traceRef, pushTime] {
        if (SpriteRenderer* line = traceRef.get()) {
            Tweens::Kill(*line);
            line->color = Color(1, 1, 1, kTraceAlpha);
            Tween::To(
                *line, [line] { return line->color.a; }, [line](float a) { line->color.a = a; }, 0.0f, kTraceFade);
        }
        Tween::LocalMoveX(*held, kRecoil, pushTime);
    });
}

void ShootingModuleFSM::TurnOn() {
    // This is a single turn without the head's quarter-turn correction; with no agent the rotation
    // stays.
    if (SceneObject* agent = senses_links::Agent()) transform().LookAt(agent->transform().position());
}

}  // namespace tf
