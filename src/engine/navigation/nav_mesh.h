#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace tf {

/// A point found on the navigation mesh.
struct NavMeshHit {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    float distance = 0;  // from the point asked about
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

/// A walk over the mesh as a line of corners, from its start to its end. A partial path ends at
/// the reachable point nearest to the goal.
class NavMeshPath {
public:
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

/// Queries of the current navigation mesh.
class NavMesh {
public:
    /// Every kind of ground (the mesh has one kind: walkable).
    static constexpr int AllAreas = -1;

    /// The nearest point of the mesh within `maxDistance`; false when there is none.
    static bool SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
    /// The path from `source` to `target`; true when a complete or partial path was found.
    static bool CalculatePath(glm::vec3 source, glm::vec3 target, int areaMask, NavMeshPath& path);
};

}  // namespace tf
