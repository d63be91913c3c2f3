#pragma once

#include "enemies/perception/shooting_base_fsm.h"
#include "framework/timers/singleton_timer.h"

namespace tf {

class Rigidbody;

/// The aim-and-fire cycle that every gun shares: once the enemy sees the agent it takes a moment
/// to react, turns to face it, waits out its fire delay and then fires at the gun's own pace,
/// each shot a noise the other guards hear. What a shot is belongs to each gun.
class ShootingModFSM : public ShootingBaseFSM {
public:
    static void Describe(Type<ShootingModFSM>& type);

    /// The share of the fire delay that passes before the enemy even turns.
    static constexpr float kReactShare = 0.33f;
    /// A disguised agent is neither fired at nor shown the aiming cone before this, in seconds.
    static constexpr float kDisguiseReactTime = 0.85f;
    /// Seconds from the start of aiming to the aim solver taking over.
    static constexpr float kAimSolverDelay = 0.2f;

    void Act(float delta) override;
    void Interrupt() override;
    bool isFinished() override { return false; }
    void Disable() override;

    /// The start of aiming.
    virtual void Init();
    virtual void Shoot() = 0;
    /// Whether the gun may fire now.
    virtual bool PrefireCheck() { return true; }

    float FireDelay() const { return fireDelay; }
    float BetweenShotsDelay() const { return betweenShotsDelay; }
    float ReactTimer() const { return reactTimer; }

    bool noAimAnimation = false;
    bool fixedBetweenShotsDelay = false;  // the remote reload factor leaves this gun alone
    float fireDelayBase = 0.5f;           // seconds from noticing the agent to the first shot
    float betweenShotsDelayBase = 0.1f;   // seconds

protected:
    void OnCreate() override;
    void OnStart() override;

    float prefire = 0;  // countdown to the next shot, seconds
    Ref<Rigidbody> _rb;
    bool interrupted = true;
    float reactTimer = 0;  // seconds since the module became current
    SingletonTimer::Handle timer;
    float fireDelay = 0.5f;
    float betweenShotsDelay = 0.1f;

private:
    void StartAimSolver();
};

}  // namespace tf
