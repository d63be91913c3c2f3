#pragma once

#include "enemies/perception/shooting_mod_fsm.h"

namespace tf {

class ParticleSystem;
class SpriteRenderer;
class Transform;

/// The hit-scan rifle: every shot lands at once, pushes the agent away along the floor and breaks
/// the glass in its way; two fading traces show the line of fire, cut at the first wall.
class RifleShootModFSM : public ShootingModFSM {
public:
    static void Describe(Type<RifleShootModFSM>& type);

    static constexpr float kTraceReach = 15;        // units
    static constexpr float kTraceOvershoot = 0.3f;  // units past the wall it stops at
    static constexpr float kTraceAlpha = 0.5f;
    static constexpr float kTraceFade = 0.25f;  // seconds

    void Shoot() override;
    void Disable() override;
    /// Stretches the traces from the holder to the first thing on `traceMask` ahead of it.
    void SetTraceLength();

    float damage = 1;
    float killImpulse = 5;
    Ref<ParticleSystem> shootEffect;
    LayerMask traceMask;
    LayerMask glassMask;
    Ref<SceneObject> traceParent;  // stretched along its local down axis
    Ref<SpriteRenderer> trace1;
    Ref<SpriteRenderer> trace2;

protected:
    void OnStart() override;
    void OnLateFrame() override;
};

/// The rifle behind a shield, which swings from its resting pose into a covering pose while the
/// guard aims.
class RifleShieldShootModFSM : public RifleShootModFSM {
public:
    static void Describe(Type<RifleShieldShootModFSM>& type);

    static constexpr float kShieldMoveTime = 0.5f;  // seconds

    void Init() override;
    void Interrupt() override;

    Ref<Transform> shield;
    glm::vec3 shieldPosShoot{0};
    glm::vec3 shieldRotShoot{0};  // Euler degrees

protected:
    void OnStart() override;

private:
    glm::vec3 shieldPosIdle{0};
    glm::quat shieldRotIdle{1, 0, 0, 0};
};

}  // namespace tf
