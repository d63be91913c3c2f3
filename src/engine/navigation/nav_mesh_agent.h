#pragma once

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace tf {

/// Walks its object over the navigation mesh to a destination, steering round other agents. While
/// it is enabled it owns the object's position (and its yaw, with `updateRotation`).
class NavMeshAgent : public Component {
public:
    static void Describe(Type<NavMeshAgent>& type);

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float angularSpeed = 120;    // degrees per second
    float acceleration = 8;      // units per second squared
    float stoppingDistance = 0;  // units short of the destination where it stops
    float radius = 0.35f;
    float height = 1.8f;
    bool updateRotation = true;

    /// Plans a path at once; false when the agent or the destination is off the mesh. An
    /// unreachable destination is walked to the nearest reachable point.
    bool SetDestination(glm::vec3 destination);
    glm::vec3 destination() const { return destination_; }
    void ResetPath();
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    /// Units left along the path; 0 without one.
    float remainingDistance() const;
    /// The corners from where the agent stands to the end of its path.
    NavMeshPath path() const;
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool stopped) { stopped_ = stopped; }
    glm::vec3 velocity() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    /// Moves the agent to the mesh point nearest `position`, keeping its destination.
    bool Warp(glm::vec3 position);

private:
    friend class NavigationService;
    void OnEnable() override;
    void OnDisable() override;

    float speed_ = 3.5f;  // units per second
    int crowdIndex_ = -1;
    glm::vec3 destination_{0};
    glm::vec3 written_{0};  // the position it last gave its transform
    bool hasPath_ = false;
    bool stopped_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace tf
