#pragma once

#include "enemies/fsm/module_fsm.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class Animator;
class Rigidbody;
class Transform;
template <class T>
class Type;

/// A calm guard's rounds: either walking a chain of points, waiting and turning at each, or
/// standing on the spot and turning half round at intervals with the turn clips, whose end
/// event calls `Rotated`.
class PatrolModFSM : public MovementModFSM {
public:
    static void Describe(Type<PatrolModFSM>& type);

    enum class PatrolMode { Rotation = 0, Patrol = 1 };
    enum class RotationStyle { LeftRight = 0, RightLeft = 1, RightRight = 2, LeftLeft = 3, Random = 4 };

    void Act(float delta) override;
    void Interrupt() override;
    bool isFinished() override { return false; }
    void Disable() override;
    float GetPrevAng() override;

    /// Takes the world positions of the children of `pointsGroupParent` as the points; with
    /// `removeParent` the parent leaves its own parent, so the points stay put while the guard walks;
    /// with `tryInitialize` a patrol not yet started starts.
    void SetNewPoints(Transform& pointsGroupParent, bool removeParent, bool tryInitialize);
    void InitPatrol();
    /// Chooses the next point of the chain and turns toward it.
    void PointReached();
    void SetPatrolRotations(bool restartMovement);
    void TurnAround();
    void RotationUpdate(float delta);
    void PatrolUpdate(float delta);
    /// The turn clip has ended; the clips call it.
    void Rotated() { rotated = true; }
    void InitRemoteData();

    PatrolMode patrolMode = PatrolMode::Rotation;
    float rotationTime = 1;  // seconds of one turn
    RotationStyle rotationStyle = RotationStyle::LeftRight;
    float lookTime = 3;                // seconds between turns (on the spot)
    float timeOffset = 0;              // seconds taken off the first wait, so that guards turn out of step
    float walkSpeedBase = 1.5;         // units per second, before the remote factor
    float wait1 = 1;                   // seconds at a point along the chain
    float wait2 = 2;                   // seconds at an end of the chain
    bool cycled = false;               // the points form a loop rather than a line walked back and forth
    Ref<Transform> patrolPointsLocal;  // its children are the points, in order

    // What the rounds have got to; read by tests and the other modules.
    int PatrolPoint() const { return nPatrolPoint; }
    bool Reversed() const { return patrolReversed; }
    float WaitTime() const { return waitTime; }
    bool Initialized() const { return initialized; }
    int HalfTurn() const { return k; }
    bool IsRotated() const { return rotated; }
    const std::vector<glm::vec3>& Points() const { return patrolPointsPTMTP; }

private:
    void OnStart() override;
    void StopBody();
    float Yaw() const;
    /// The remote settings' factor on every guard's walking speed.
    static float RemoteWalkFactor();
    /// Which way to walk toward the point: along the navigation mesh when there is one.
    glm::vec3 WalkDirection(glm::vec3 to) const;
    /// Moves a kinematic guard by `offset`, kept on the navigation mesh.
    void WalkOnFloor(glm::vec3 offset);

    Ref<Animator> _animator;
    Ref<Rigidbody> _rb;
    float waitTime = 0;
    float waitTimer = 0;
    float patrolRotationSpeed = 180;  // degrees per second
    glm::vec3 patrolPointPos{0};
    int nPatrolPoint = -1;
    bool endpoint = false;
    bool patrolReversed = false;
    int k = 0;  // which half turn (on the spot)
    float rotationTimer = 0;
    float ang0 = 0;
    float prevAng = 0;
    float animRotationTimeReference = 2;  // seconds of the turn clips at speed 1
    bool rotated = false;
    bool interrupted = false;
    bool initialized = false;
    std::vector<glm::vec3> patrolPointsPTMTP;
    float walkSpeed = 1.5;
};

}  // namespace tf
