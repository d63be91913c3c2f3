#pragma once

#include "enemies/fsm/module_fsm.h"

namespace tf {

class Animator;
class Rigidbody;
template <class T>
class Type;

/// A searchlight guard: swings its facing out to one side, across to the other and back to the
/// centre, then pauses facing ahead.
class SweepModFSM : public MovementModFSM {
public:
    static void Describe(Type<SweepModFSM>& type);

    void Act(float delta) override;
    void Interrupt() override;
    bool isFinished() override { return false; }
    void Disable() override {}
    float GetPrevAng() override;
    void InitRemoteData();

    float rotationTime = 4;   // seconds of one sweep
    float rotationSpan = 60;  // degrees to each side
    float waitTime = 1;       // seconds of the pause between sweeps
    float timeOffset = 0;     // seconds taken off the first sweep

    float CentreYaw() const { return ang0; }
    bool Waiting() const { return waiting; }

private:
    void OnStart() override;
    float Yaw() const;
    void SetYaw(float yaw);

    Ref<Animator> _animator;
    Ref<Rigidbody> _rb;
    float rotationTimer = 0;
    float ang0 = 0;
    bool waiting = false;
    bool interrupted = false;
    float prevAng = 0;
};

/// Keeps the guard turned toward the agent.
class LookAtPlayerFSM : public MovementModFSM {
public:
    static void Describe(Type<LookAtPlayerFSM>& type);

    void Act(float delta) override;
    void Interrupt() override {}
    bool isFinished() override { return false; }
    void Disable() override {}
    float GetPrevAng() override;
};

}  // namespace tf
