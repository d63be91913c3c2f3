/*
 * Runs a gun's cycle from noticing the agent to firing, driven by Act. One clock, reactTimer,
 * opens the stages in turn: the cone's look, the turn towards the agent, then the shots, which
 * prefire spaces out. Interrupt puts the clock back to zero and marks the cycle as interrupted, so
 * that the next Act to pass the reaction time begins aiming afresh through Init.
 */
#include "enemies/perception/shooting_mod_fsm.h"

#include "enemies/perception/noise_transmitter.h"
#include "enemies/perception/senses_links.h"
#include "engine/animation/aim_ik.h"
#include "engine/animation/animator.h"
#include "engine/core/codec.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace tf {

void ShootingModFSM::Describe(Type<ShootingModFSM>& type) {
    type.Base<ShootingBaseFSM>();
    type.Field("noAimAnimation", &ShootingModFSM::noAimAnimation);
    type.Field("fixedBetweenShotsDelay", &ShootingModFSM::fixedBetweenShotsDelay);
    type.Field("fireDelayBase", &ShootingModFSM::fireDelayBase);
    type.Field("betweenShotsDelayBase", &ShootingModFSM::betweenShotsDelayBase);
}

void ShootingModFSM::OnCreate() {
    ShootingBaseFSM::OnCreate();
    _rb = Get<Rigidbody>();
}

void ShootingModFSM::OnStart() {
    ShootingBaseFSM::OnStart();
    fireDelay = fireDelayBase * senses_links::FireDelayCoeff();
    betweenShotsDelay = betweenShotsDelayBase;
    if (!fixedBetweenShotsDelay) betweenShotsDelay *= senses_links::ReloadSpeedCoeff();
}

void ShootingModFSM::Init() {
    playerDetected = true;
    if (Animator* anim = animator(); anim && !noAimAnimation) anim->SetTrigger(ANIMATOR_AIM);
    // Ends any tween still turning the body, which would otherwise fight the facing that Act sets.
    Tweens::Kill(transform());
    // At zero, the first frame that passes the checks in Act fires at once.
    prefire = 0;
    timer = SingletonTimer::AddTimer(kAimSolverDelay, Callback(this, &ShootingModFSM::StartAimSolver));
    ShowConeRenderer(showConeAgroed);
    interrupted = false;
}

// Runs from a timer, so the module may have been disabled since Init.
void ShootingModFSM::StartAimSolver() {
    AimIK* solver = aimer.get();
    if (!enabled() || !solver) return;
    solver->SetEnabled(true);
    solver->SetTarget(senses_links::AgentHitBone());
}

void ShootingModFSM::Act(float delta) {
    reactTimer += delta;
    const bool disguised = senses_links::AgentDisguised();
    const bool fooled = disguised && reactTimer < kDisguiseReactTime;
    SetConeMaterial(fooled ? calm.get() : aggro.get());
    // With a fireDelay of 0.5 the enemy stands as it was for 0.165 seconds, then turns, and may
    // fire from 0.5 seconds on.
    if (reactTimer < fireDelay * kReactShare) return;
    if (interrupted) Init();

    if (SceneObject* agent = senses_links::Agent()) {
        const glm::vec3 d = agent->transform().position() - transform().position();
        glm::vec3 euler = transform().eulerAngles();
        // Yaw is measured from +z towards +x: an agent straight along +x gives 90 degrees.
        euler.y = std::atan2(d.x, d.z) * 57.29578f;
        transform().SetEulerAngles(euler);
    }
    if (Rigidbody* body = _rb.get()) body->SetVelocity(glm::vec3(0));

    if (fooled || reactTimer < fireDelay || !PrefireCheck()) return;
    // Reached only when the gun may fire, so the countdown stands still while PrefireCheck
    // refuses. With a delay of 0.1 and frames of 0.03 seconds, the fourth frame brings it to -0.02
    // and fires.
    prefire -= delta;
    if (!(prefire < 0)) return;
    Animator* anim = animator();
    if (anim) {
        anim->SetTrigger(ANIMATOR_SHOOT);
        if (!noAimAnimation) anim->SetTrigger(ANIMATOR_AIM);
    }
    Shoot();
    NoiseTransmitter::RaiseNoise(transform().position(), nullptr);
    prefire = betweenShotsDelay;
    if (anim) anim->SetApplyRootMotion(false);
}

void ShootingModFSM::Interrupt() {
    interrupted = true;
    if (Animator* anim = animator()) anim->SetTrigger(ANIMATOR_NOAIM);
    if (AimIK* solver = aimer.get()) solver->SetEnabled(false);
    // Stops a pending StartAimSolver from switching the solver back on after the interruption.
    if (timer) timer->enabled = false;
    reactTimer = 0;
    SetConeMaterial(calm.get());
    playerDetected = false;
    ShowConeRenderer(showCone);
}

void ShootingModFSM::Disable() {
    ShowConeRenderer(false);
    if (AimIK* solver = aimer.get()) solver->SetEnabled(false);
}

}  // namespace tf
