#pragma once

#include "enemies/security/turrel_fsm.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"

namespace tf {

class ParticleSystem;
class SpriteRenderer;
class Transform;
template <class T>
class Type;

/// The turret's sweep: the head swings from side to side about the yaw it started with.
class TurrelPatrolFSM : public Component, public IFSMState {
public:
    static void Describe(Type<TurrelPatrolFSM>& type);

    void Setup(Transform& head);
    void UpdateState() override;

    float rotationTime = 2;       // seconds for a swing from one side to the other
    float maxAngleRotation = 90;  // degrees, the whole width of the sweep

private:
    float rotationTimer = 0;
    Ref<Transform> turrelObect;
    float period = 0.5f;  // 1 / rotationTime
    float ang0 = 0;       // the head's local yaw at start, degrees
};

/// Keeps the head's barrels (its local x axis) pointed at the agent.
class AimTargetFSM : public Component, public IFSMState {
public:
    static void Describe(Type<AimTargetFSM>& type);

    void Setup(Transform& aimed);
    void UpdateState() override;

private:
    Ref<Transform> aimingObjectTransform;
};

/// The turret's fire: a shot every `timeBetweenShots`, from the left and right barrel in turn, each
/// with a flash, a recoil and a fading trace. Walls do not stop it; glass in the line breaks.
class ShootingModuleFSM : public Component, public IFSMState {
public:
    static void Describe(Type<ShootingModuleFSM>& type);

    static constexpr float kRecoil = 0.3f;  // units a barrel slides back and forth along its x
    static constexpr float kTraceAlpha = 0.5f;
    static constexpr float kTraceFade = 0.25f;  // seconds

    void UpdateState() override;
    void Shoot();
    /// Turns the module to look at the agent.
    void TurnOn();

    bool Active() const { return active; }
    void SetActive(bool value) { active |= value; }
    bool LeftShoot() const { return leftShoot; }

    float killImpulse = 5;
    float damage = 1;
    float timeBetweenShots = 0.35f;  // seconds
    float animationPullTime = 0.2f;  // seconds of a barrel's recoil
    float animationPushTime = 0.4f;  // seconds of its return
    Ref<ParticleSystem> shootEffectLeft;
    Ref<ParticleSystem> shootEffectRight;
    LayerMask glassMask;
    Ref<SpriteRenderer> trace1;
    Ref<SpriteRenderer> trace2;
    Ref<Transform> leftDulo;
    Ref<Transform> rightDulo;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Recoil(Transform* barrel, SpriteRenderer* trace);

    bool active = false;
    float shootTimer = 0;
    bool leftShoot = false;
};

}  // namespace tf
