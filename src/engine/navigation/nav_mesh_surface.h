#pragma once

#include "engine/physics/layers.h"
#include "engine/scene/component.h"

namespace tf {

/// Bakes the navigation mesh of its scene from the scene's static colliders (walls, furniture)
/// over the floor at y = 0. It bakes when it wakes, before the next frame's starts; the colliders
/// of objects that carry a `NavMeshObstacle` are left to the obstacle.
class NavMeshSurface : public Component {
public:
    static void Describe(Type<NavMeshSurface>& type);

    float agentRadius = 0.35f;        // units kept clear of walls
    float agentHeight = 1.8f;         // units of headroom needed
    float maxClimb = 0.25f;           // units of step an agent walks up
    float maxSlope = 45;              // degrees
    float cellSize = 0.15f;           // units across a cell of the bake
    float cellHeight = 0.05f;         // units
    LayerMask layerMask{kAllLayers};  // the layers whose colliders count

    /// Bakes at once, replacing the current mesh.
    void BuildNavMesh();
    /// Milliseconds the last bake took.
    double lastBakeMilliseconds() const { return lastBakeMilliseconds_; }

private:
    friend class NavigationService;
    void OnEnable() override;
    void OnDisable() override;
    double lastBakeMilliseconds_ = 0;
};

}  // namespace tf
