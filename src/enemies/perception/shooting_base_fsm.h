#pragma once

#include "enemies/fsm/module_fsm.h"
#include "engine/physics/layers.h"

namespace tf {

class AimIK;
class Animator;
class FieldOfView;
class Material;
class MeshRenderer;

/// Base of every enemy's shooting module: what the enemy can see (a flat cone in front of it,
/// cut by walls), the cone drawn on the floor in its calm and aiming looks, and the aim solver that
/// turns the upper body onto the agent.
class ShootingBaseFSM : public ModuleFSM {
public:
    static void Describe(Type<ShootingBaseFSM>& type);

    /// Sight is cut off above this elevation, in degrees; there is no limit below.
    static constexpr float kMaxUpAngle = 40;
    /// Sight rays leave from this far above the enemy's feet.
    static constexpr float kEyeHeight = 0.25f;

    /// Whether the enemy sees the agent now.
    bool hasTarget();
    /// The cone back to calm: shown, unturned, in its calm material.
    void ResetCone();
    /// Shows or hides the cone while the enemy is calm.
    void ConeActivate(bool value);
    virtual void SetDamage(float damage);

    float VisionDistance() const { return visionDistance; }
    float VisionAngle() const { return visionAng; }
    bool ShowConeAgroed() const { return showConeAgroed; }
    void SetShowConeAgroed(bool value) { showConeAgroed = value; }

    float visionDistance = 8;  // units; twice the cone's radius
    float visionAng = 45;      // degrees, the whole opening
    bool showCone = true;
    bool showConeAgroed = true;
    LayerMask wallsMask;
    Ref<Material> calm;
    Ref<Material> aggro;
    Ref<FieldOfView> cone;
    Ref<AimIK> aimer;  // optional
    bool playerDetected = false;

protected:
    void OnCreate() override;
    void OnStart() override;

    void SetConeMaterial(Material* material);
    void ShowConeRenderer(bool show);
    Animator* animator() const;
    MeshRenderer* coneRenderer() const;

    Ref<Animator> _animator;
    Ref<MeshRenderer> _coneRenderer;
};

}  // namespace tf
