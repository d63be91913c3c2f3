#pragma once

// The engine's side of Recast and Detour: the bake, the mesh, its queries and the crowd that
// moves agents. Included only by the navigation folder's own sources.

#include "engine/application.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_mesh.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace tf {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

/// Holds the mesh that the last surface baked, and moves the agents on it once a frame.
class NavigationService : public Service {
public:
    NavigationService();
    ~NavigationService() override;
    static NavigationService* Current();

    void RequestBake(NavMeshSurface& surface);
    void SurfaceGone(NavMeshSurface& surface);
    /// Bakes whatever was asked for; called before starts and before any query.
    void BakePending();
    void Bake(NavMeshSurface& surface);

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    /// Moves the agents by `seconds` of game time.
    void Update(float seconds);

    bool SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance);
    bool CalculatePath(glm::vec3 source, glm::vec3 target, NavMeshPath& path);
    bool SetDestination(NavMeshAgent& agent, glm::vec3 destination);
    float RemainingDistance(const NavMeshAgent& agent);
    NavMeshPath AgentPath(const NavMeshAgent& agent);
    glm::vec3 AgentVelocity(const NavMeshAgent& agent) const;
    bool Warp(NavMeshAgent& agent, glm::vec3 position);
    void ResetPath(NavMeshAgent& agent);

private:
    struct ObstacleState {
        Ref<NavMeshObstacle> obstacle;
        std::vector<dtPolyRef> polys;
        bool blocking = false;
    };

    void Clear();
    void RefreshObstacles();
    void JoinCrowd(NavMeshAgent& agent, glm::vec3 position);
    void ApplyParams(NavMeshAgent& agent);
    dtPolyRef Nearest(glm::vec3 point, glm::vec3 extents, glm::vec3& onMesh) const;
    bool Plan(dtPolyRef start, glm::vec3 startPos, glm::vec3 goal, std::vector<dtPolyRef>& polys, glm::vec3& end,
              bool& partial);
    void StraightPath(glm::vec3 start, glm::vec3 end, const dtPolyRef* polys, int count,
                      std::vector<glm::vec3>& corners) const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    Ref<NavMeshSurface> owner_;  // the surface whose bake is current
    std::vector<Ref<NavMeshSurface>> pending_;
    std::vector<Ref<NavMeshAgent>> agents_;
    std::vector<ObstacleState> obstacles_;
    std::vector<dtPolyRef> scratchPolys_;
};

}  // namespace tf
