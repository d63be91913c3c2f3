#pragma once

#include "enemies/bosses/boss_phases_mod_fsm.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class AimIK;
class Animator;
class MeshRenderer;
class NavMeshAgent;
class Rigidbody;
class Transform;
template <class T>
class Type;

/// The boss's recoil after a hit: the agent is knocked back, the boss slides back stunned for a
/// moment, then runs over the navigation mesh to the next of its prepared points, where the phase ends.
class BossRunnerModFSM : public BossPhasesModFSM {
public:
    static void Describe(Type<BossRunnerModFSM>& type);

    /// Seconds-squared rate at which the slide slows: units per second lost each second.
    static constexpr float kSlideDeceleration = 35;
    /// The run ends this near its point.
    static constexpr float kArrivedDistance = 0.3f;

    void Hit(glm::vec3 hitImpulse) override;
    void Act(float delta) override;
    void Interrupt() override {}
    bool isFinished() override { return finished; }
    void Disable() override {}

    int BossPointN() const { return bossPointN; }
    float StunTimer() const { return stunTimer; }
    glm::vec3 PushVelocity() const { return pushVelocity; }

    float pushForceToPlayer = 8;  // units per second given to the agent, away from the boss
    float pushForceToBoss = 6;    // units per second given to the boss, away from the agent
    float hitStunTime = 0.6f;     // seconds
    Ref<Transform> bossPoints;    // optional; its children, in order, are the run targets
    bool alignToPlayer = true;
    Ref<NavMeshAgent> agent;  // enabled only while running
    Ref<AimIK> aimer;
    Ref<Animator> animator;
    Ref<MeshRenderer> coneRenderer;  // optional

protected:
    void OnStart() override;
    /// Turns the boss to face along `dir` on the floor.
    void Face(glm::vec3 dir);
    /// The knock-back, the stun and the next point; `align` turns the boss to the agent.
    void Recoil(bool align);
    /// One frame of the stun or the run; `withoutPoints` says what a boss without points does.
    void Step(float delta);
    /// The target of the current run; a boss hit more often than it has points starts again from the
    /// first.
    Transform* RunTarget() const;
    void SetBodyVelocity(glm::vec3 velocity);
    void EndPhase();

    Ref<Rigidbody> _rb;
    glm::vec3 pushVelocity{0};
    float reactTimer = 0;
    float stunTimer = 0;  // seconds of stun left; -1 once the run has begun
    int bossPointN = -1;
    bool finished = false;
    bool hasCone = false;
};

/// The runner carrying a patrol of its own, walked or turned once its run is over. The boss
/// machines leave the phase as soon as the run ends, so the patrol is for machines that stay.
class BossPatrolRunnerModFSM : public BossRunnerModFSM {
public:
    static void Describe(Type<BossPatrolRunnerModFSM>& type);

    enum class PatrolMode { Rotation = 0, Patrol = 1 };
    enum class RotationStyle { LeftRight = 0, RightLeft = 1, RightRight = 2, LeftLeft = 3, Random = 4 };

    void Hit(glm::vec3 hitImpulse) override;
    void Act(float delta) override;
    void Interrupt() override;
    void Disable() override;
    float GetPrevAng();
    /// The turn clip has ended.
    void Rotated() { rotated = true; }

    const std::vector<glm::vec3>& Points() const { return patrolPointsPTMTP; }
    float WalkSpeed() const { return walkSpeed; }

    PatrolMode patrolMode = PatrolMode::Rotation;
    float rotationTime = 1;  // seconds of one turn
    RotationStyle rotationStyle = RotationStyle::LeftRight;
    float lookTime = 3;         // seconds between turns
    float timeOffset = 0;       // seconds taken off the first wait
    float walkSpeedBase = 1.5;  // units per second, before the remote factor
    float wait1 = 1;            // seconds at a point along the chain
    float wait2 = 2;            // seconds at an end of the chain
    bool cycled = false;
    Ref<Transform> patrolPointsLocal;  // its children are the patrol points
    float animRotationTimeReference = 2;

protected:
    void OnStart() override;

private:
    void StopBody();
    void PointReached();
    void PatrolUpdate(float delta);
    void RotationUpdate(float delta);
    void TurnAround();
    float Yaw() const;

    float waitTime = 0;
    float waitTimer = 0;
    float patrolRotationSpeed = 180;  // degrees per second
    glm::vec3 patrolPointPos{0};
    int nPatrolPoint = -1;
    bool endpoint = false;
    bool patrolReversed = false;
    int k = 0;
    float rotationTimer = 0;
    float ang0 = 0;
    float prevAng = 0;
    bool rotated = false;
    bool interrupted = false;
    std::vector<glm::vec3> patrolPointsPTMTP;
    float walkSpeed = 1.5;
};

}  // namespace tf
