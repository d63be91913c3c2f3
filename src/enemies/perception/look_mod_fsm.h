#pragma once

#include "enemies/perception/wandering_mod_fsm.h"
#include "engine/physics/layers.h"

namespace tf {

class Animator;
class EnemyFSM;
class Rigidbody;
class ShootingModFSM;

/// The guard's way of looking into things: it turns to a heard spot, watches, walks there, waits
/// and roams about, then walks back to its post and turns back to its old facing. An alarm sends it
/// roaming round its own place; a dead comrade in view makes it stare, then raise the alarm.
class LookModFSM : public WanderingModFSM {
public:
    static void Describe(Type<LookModFSM>& type);

    enum class WanderingState { Rotate = 0, Watch = 1, Move = 2, Wait = 3, Return = 4, ReturnRotate = 5 };

    /// Tries at a roaming point before the last one is taken as it comes.
    static constexpr int kRoamTries = 15;
    /// Sight of a corpse reaches a little less far and wide than sight of the agent.
    static constexpr float kCorpseSightShare = 0.95f;
    /// Corpse sight rays leave from this far above the guard's feet, and stop short of the body.
    static constexpr float kCorpseEyeHeight = 1;
    static constexpr float kCorpseRayShare = 0.8f;
    /// How close to its post the guard counts as back.
    static constexpr float kBackAtPost = 0.2f;

    void Hear(glm::vec3 noisePos) override;
    void Alert(glm::vec3 position, bool retranslation) override;
    bool IsAlerted() override { return alerted; }
    bool isFinished() override { return !wandering; }
    void Act(float delta) override;
    void Interrupt() override;
    void Disable() override;

    /// Looks for a dead comrade in view; true when a new one was found.
    bool CheckCorpses();
    bool IsCorpseVisible(EnemyFSM& corpse) const;
    /// Starts reporting what lies at `pos` (a corpse).
    void AlertSource(glm::vec3 pos);

    WanderingState State() const { return wanderingState; }
    glm::vec3 HeardPos() const { return heardPos; }
    glm::vec3 PrevPos() const { return prevPos; }
    bool IsAlertSource() const { return alertSource; }
    float AlertedTimer() const { return alertedTimer; }

    float heardRotationSpeed = 180;  // degrees a second
    float heardWatchTime = 1;        // seconds
    float heardWaitTime = 1.5f;      // seconds
    float hearWanderTime = 8;        // seconds an investigation of a noise may last
    float timeToAlertOthers = 2;     // seconds spent watching a corpse before the alarm
    float distanceToCome = 1;        // units
    float distanceRnd = 0.5f;        // units
    bool canSeeCorpse = true;
    bool noFollow = false;  // only turns and looks, never walks
    LayerMask wallsMask;
    float heardFirstRotationSpeedK = 0.35f;
    float walkRadius = 10;  // units

protected:
    void OnStart() override;

private:
    void TargetTo(glm::vec3 pos);
    void SetNewAlertTarget(glm::vec3 basis);
    void TransitWanderingState(WanderingState state);
    void TransitAlert();
    void SetAgentEnabled(bool enabled);
    void WalkTo(glm::vec3 destination);
    float RemainingDistance() const;
    bool AgentEnabled() const;
    void SetWalking(bool walking);
    /// Turns the guard to `yaw` over the time its turning speed takes, times `k`; the time.
    float TurnTo(float yaw, float k);

    WanderingState wanderingState = WanderingState::Rotate;
    Ref<EnemyFSM> seenCorpse;
    float wanderingTimer = 0;
    bool alertSource = false;
    float alertedTimer = 0;
    bool heardPlayer = false;
    float rndDist = 0;
    bool wandering = false;
    bool alerted = false;
    bool interrupted = false;
    glm::vec3 heardPos{0};
    float heardTarAng = 0;
    glm::vec3 prevPos{0};
    float prevAng = 0;
    Ref<Animator> _animator;
    Ref<Rigidbody> _rb;
    Ref<ShootingModFSM> _shooting;
    float hearWanderTimeFinal = 8;
    float timeToAlerOthersFinal = 2;
};

}  // namespace tf
