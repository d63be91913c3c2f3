#pragma once

#include "engine/core/per_run.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class Mesh;
class MeshFilter;

/// Draws a guard's field of view on the floor: a fan of rays cast every frame that stops at the
/// walls, with its edges refined where a ray passes a corner. The texture coordinate carries the
/// distance from the guard, so the material can fade the cone out toward its rim.
class FieldOfView : public Component {
public:
    static void Describe(Type<FieldOfView>& type);

    struct ViewCastInfo {
        ViewCastInfo() = default;
        ViewCastInfo(bool hit, glm::vec3 point, float dst, float angle)
            : hit(hit), point(point), dst(dst), angle(angle) {}
        bool hit = false;
        glm::vec3 point{0};
        float dst = 0;
        float angle = 0;  // yaw of the ray, degrees
    };

    struct EdgeInfo {
        EdgeInfo() = default;
        EdgeInfo(glm::vec3 pointA, glm::vec3 pointB, float distA, float distB)
            : pointA(pointA), pointB(pointB), distA(distA), distB(distB) {}
        glm::vec3 pointA{0};
        glm::vec3 pointB{0};
        float distA = 0;
        float distB = 0;
    };

    /// Beyond this squared distance from the agent a cone is redrawn on one frame in three.
    static constexpr float kFarDistanceSqr = 625;
    static constexpr int kFarRedrawEvery = 3;

    /// Gives the filter an empty mesh of its own; the cone is drawn from then on.
    void Init();
    void DrawFieldOfView();
    ViewCastInfo ViewCast(float globalAngle);
    EdgeInfo FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast);
    /// The floor direction of a yaw; a local angle is turned by the object's own yaw first.
    glm::vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

    bool initted() const { return initted_; }
    Mesh* viewMesh() const;

    /// Every cone is redrawn every frame while set (the boss's entrance sets it).
    static bool& ignorePlayerDistance() { return *ignorePlayerDistance_; }

    float viewRadius = 4;  // units, set by the shooting module
    float viewAngle = 60;  // degrees, set by the shooting module
    LayerMask obstacleMask;
    float meshResolution = 1;  // rays per degree
    int edgeResolveIterations = 4;
    float edgeDstThreshold = 0.5f;  // units
    Ref<MeshFilter> viewMeshFilter;

protected:
    void OnLateFrame() override;

private:
    static inline PerRun<bool> ignorePlayerDistance_;

    Ref<Mesh> viewMesh_;
    bool initted_ = false;
    // Kept between redraws so that a warm cone builds its lists without allocating.
    std::vector<glm::vec3> viewPoints_;
    std::vector<float> viewDistances_;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> triangles_;
};

}  // namespace tf
