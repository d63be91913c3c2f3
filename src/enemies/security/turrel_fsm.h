#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "flow/devices/powered.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace tf {

class AimTargetFSM;
class Material;
class Renderer;
class ShootingModuleFSM;
class SpriteRenderer;
class Transform;
class TurrelPatrolFSM;
template <class T>
class Type;

/// One of a turret's states; the turret calls every state in its active list once a frame.
class IFSMState {
public:
    virtual ~IFSMState() = default;
    virtual void UpdateState() = 0;
};

/// Whether the agent stands in a turret's floor circle. Once it has been seen there, hiding or a
/// disguise no longer helps until it has left.
class PlayerInsideDetector {
public:
    void Setup(Transform& circle, float radius);
    bool IsPlayerInside();
    void ResetDetector() { detected = false; }
    bool Detected() const { return detected; }

private:
    Ref<Transform> circleTransform;
    float circleRadius = 0;
    bool detected = false;
};

/// A fixed gun with a turning head and a circle painted on the floor before it. While the circle is
/// empty the head sweeps and the circle follows its aim; an agent who steps in turns it red, the head
/// locks on and, after a short delay, fires from its two barrels in turn. When the agent leaves, the
/// head turns back and sweeps again. It needs power and can be jammed: either shuts it down.
class TurrelFSM : public Component, public IJammerable, public IPowered {
public:
    static void Describe(Type<TurrelFSM>& type);

    /// The bits of `activationState`; the turret works only with both set.
    enum EActivationState : std::int32_t { State_TurrelActive = 1, State_TurrelHasPower = 2 };

    /// The circle sprite's radius at scale 1, units.
    static constexpr float visionCircleRadiusCoeff = 2.3038466f;
    /// How far the ray that places the circle reaches, units, and how high above the hit it lies.
    static constexpr float kCircleRayLength = 15;
    static constexpr float kCircleLift = 0.1f;
    /// The head holds still this long at the end of its return, seconds.
    static constexpr float kReturnHold = 0.4f;

    void JamOn() override;
    void JamOff() override;
    void PowerOn() override;
    void PowerOff() override;

    void TurnStateOn(std::int32_t state) { activationState |= state; }
    void TurnStateOff(std::int32_t state) { activationState &= ~state; }
    /// Any of the given bits set.
    bool IsStateActive(std::int32_t state) const { return (activationState & state) != 0; }
    bool IsTurrelWork() const {
        return (activationState & (State_TurrelActive | State_TurrelHasPower)) ==
               (State_TurrelActive | State_TurrelHasPower);
    }

    void Add(IFSMState* state);
    void Remove(IFSMState* state);
    bool Has(const IFSMState* state) const;

    const std::vector<IFSMState*>& CurrentActiveFSMs() const { return currentActiveFSMs; }
    TurrelPatrolFSM* Patrol() const;
    AimTargetFSM* Aim() const;
    ShootingModuleFSM* Shooting() const;
    bool Returning() const { return static_cast<bool>(restoreRotationRoutine); }
    bool PlayerInsidePrev() const { return playerInsidePrev; }
    std::int32_t ActivationState() const { return activationState; }

    float delayBeforeShoot = 0.5f;  // seconds from the agent entering the circle to the first shot
    Ref<Transform> turrelObject;
    float glowFadeOutDuration = 0.4f;         // seconds
    float visionCircleRadius = 2;             // units
    float restoreTurrelRotationDelay = 0.6f;  // seconds the head takes to turn back
    std::vector<Ref<Renderer>> turrelRenderersWithoutGlow;
    Ref<SpriteRenderer> visionCircle;
    Ref<Transform> visionCircleDirector;
    Ref<Renderer> glow;
    Ref<Material> powerOnMaterial;
    Ref<Material> powerOffMaterial;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void PlaceCircle();
    void SwitchLook(bool on);
    Routine RestoreTurrelRotation(float duration);
    Routine GoToShootStateDelay(float duration);
    Routine AnimateGlow(float duration, bool glowOff);

    Ref<TurrelPatrolFSM> turrelPatrolFsm;
    Ref<ShootingModuleFSM> shootingFSM;
    Ref<AimTargetFSM> aimTargetFSM;
    PlayerInsideDetector playerDetector;
    // The states are components of this object, so they live as long as the list is used.
    std::vector<IFSMState*> currentActiveFSMs;
    glm::quat startRotation{1, 0, 0, 0};
    RoutineHandle restoreRotationRoutine;
    RoutineHandle waitForShootDelayRoutine;
    RoutineHandle glowRoutine;
    bool playerInsidePrev = false;
    std::int32_t activationState = State_TurrelActive | State_TurrelHasPower;
};

}  // namespace tf
