#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <string_view>

namespace tf {

template <class T>
class Type;

/// One behaviour of an enemy (walking its rounds, looking into a noise, shooting). The enemy's
/// master state machine makes one module current at a time; only the current one acts.
class ModuleFSM : public Component {
public:
    static void Describe(Type<ModuleFSM>& type);

    // Animator parameters of the enemies' controllers, shared by the modules.
    static constexpr std::string_view ANIMATOR_ROTATEL = "Rotate L";
    static constexpr std::string_view ANIMATOR_ROTATER = "Rotate R";
    static constexpr std::string_view ANIMATOR_WALKING = "Walking";
    static constexpr std::string_view ANIMATOR_AIM = "Aiming";
    static constexpr std::string_view ANIMATOR_NOAIM = "NoAiming";
    static constexpr std::string_view ANIMATOR_SHOOT = "Fire";
    static constexpr std::string_view ANIMATOR_IDLE = "Go Idle";
    static constexpr std::string_view ANIMATOR_DODGING = "Dodging";

    bool Active() const { return active; }
    void SetActive(bool value) { active = value; }

    /// One frame of the behaviour; called only on the current module.
    virtual void Act(float delta) = 0;
    /// The module stops being current.
    virtual void Interrupt() = 0;
    /// The module has nothing left to do.
    virtual bool isFinished() = 0;
    /// The enemy died. Gives the same result when called twice.
    virtual void Disable() = 0;

protected:
    /// Subscribes the module's switch-off to the enemy's death; overrides call it first.
    void OnEnable() override;

    bool active = false;

private:
    SubscriptionId deathSubscription_;
};

/// A calm movement (a patrol, a sweep, facing the agent): the first module of every enemy and the
/// one it goes back to.
class MovementModFSM : public ModuleFSM {
public:
    static void Describe(Type<MovementModFSM>& type);

    /// The facing (yaw, degrees) to which the movement returns after an investigation.
    virtual float GetPrevAng() = 0;
};

}  // namespace tf
