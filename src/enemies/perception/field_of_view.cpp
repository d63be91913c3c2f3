/*
 * Builds the vision cone mesh from raycasts. Init must run first, since OnLateFrame does nothing
 * until it has created the mesh. Each redraw goes through DrawFieldOfView, which sweeps ViewCast
 * from one side of the cone to the other, asks FindEdge for extra points where neighbouring rays
 * disagree, and then turns the collected world points into a triangle fan. The point and distance
 * lists are filled in step, so an index means the same ray end in both.
 */
#include "enemies/perception/field_of_view.h"

#include "enemies/perception/senses_links.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/debugdraw/ddraw.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace tf {
namespace {

// Whether the agent is far enough that this cone may skip frames; with no agent it is not.
bool FarFromAgent(const Transform& cone) {
    const SceneObject* agent = senses_links::Agent();
    if (!agent) return false;
    const glm::vec3 d = agent->transform().position() - cone.position();
    // Comparing squares saves a square root; 625 is 25 units squared.
    return glm::dot(d, d) > FieldOfView::kFarDistanceSqr;
}

}  // namespace

void FieldOfView::Describe(Type<FieldOfView>& type) {
    type.Field("viewRadius", &FieldOfView::viewRadius);
    type.Field("viewAngle", &FieldOfView::viewAngle);
    type.Field("obstacleMask", &FieldOfView::obstacleMask);
    type.Field("meshResolution", &FieldOfView::meshResolution);
    type.Field("edgeResolveIterations", &FieldOfView::edgeResolveIterations);
    type.Field("edgeDstThreshold", &FieldOfView::edgeDstThreshold);
    type.Field("viewMeshFilter", &FieldOfView::viewMeshFilter);
}

void FieldOfView::Init() {
    Mesh& mesh = Mesh::Create("View Mesh", this);
    viewMesh_ = Ref<Mesh>(&mesh);
    if (MeshFilter* filter = viewMeshFilter.get()) filter->SetMesh(&mesh);
    initted_ = true;
}

Mesh* FieldOfView::viewMesh() const {
    return viewMesh_.get();
}

void FieldOfView::OnLateFrame() {
    if (!initted_) return;
    // A skipped frame keeps the mesh from the last redraw. The cheap tests come first, so the
    // distance is measured only when a skip is possible.
    if (!ignorePlayerDistance() && Time::frameCount() % kFarRedrawEvery != 0 && FarFromAgent(transform())) return;
    DrawFieldOfView();
}

glm::vec3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) angleInDegrees += transform().eulerAngles().y;
    const float radians = glm::radians(angleInDegrees);
    // Yaw 0 points along +z and 90 along +x, which is why sine goes to x and cosine to z.
    return {std::sin(radians), 0, std::cos(radians)};
}

FieldOfView::ViewCastInfo FieldOfView::ViewCast(float globalAngle) {
    const glm::vec3 origin = transform().position();
    const glm::vec3 direction = DirFromAngle(globalAngle, true);
    RaycastHit hit;
    if (DDraw::Raycast(origin, direction, hit, viewRadius, obstacleMask))
        return {true, hit.point, hit.distance, globalAngle};
    // A ray that meets nothing ends on the rim, so open floor still gets a point.
    return {false, origin + direction * viewRadius, viewRadius, globalAngle};
}

// Halves the angle between two disagreeing rays, keeping one end on each side of the corner. With
// rays 1 degree apart and 4 iterations the gap shrinks to 1/16 degree. A side that no middle ray
// fell on keeps its zero point, which the caller reads as not found.
FieldOfView::EdgeInfo FieldOfView::FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) {
    float minAngle = minViewCast.angle;
    float maxAngle = maxViewCast.angle;
    EdgeInfo edge;
    for (int i = 0; i < edgeResolveIterations; ++i) {
        const float angle = (minAngle + maxAngle) / 2;
        const ViewCastInfo cast = ViewCast(angle);
        // Each middle ray is compared with the original first ray, not with the last one. The
        // distance test matters when both hit, as with a near wall in front of a far one.
        const bool sameSide = cast.hit == minViewCast.hit && !(std::abs(minViewCast.dst - cast.dst) > edgeDstThreshold);
        if (sameSide) {
            minAngle = angle;
            edge.pointA = cast.point;
            edge.distA = cast.dst;
        } else {
            maxAngle = angle;
            edge.pointB = cast.point;
            edge.distB = cast.dst;
        }
    }
    return edge;
}

void FieldOfView::DrawFieldOfView() {
    // Ties go to the even count, as the fan has always been laid out. A fan needs one step at least:
    // with none the step would be a division by zero and every ray would point nowhere.
    const int steps = std::max(1, static_cast<int>(std::nearbyint(viewAngle * meshResolution)));
    // An angle of 60 at one ray per degree gives 60 steps of 1 degree and 61 rays, as both borders
    // are cast.
    const float step = viewAngle / static_cast<float>(steps);
    const float yaw = transform().eulerAngles().y;

    viewPoints_.clear();
    viewDistances_.clear();
    ViewCastInfo previous;
    for (int i = 0; i <= steps; ++i) {
        const float angle = yaw - viewAngle / 2 + step * static_cast<float>(i);
        const ViewCastInfo cast = ViewCast(angle);
        if (i > 0) {
            const bool edgeDstExceeded = std::abs(previous.dst - cast.dst) > edgeDstThreshold;
            // Two hits at clearly different depths are also an edge; without refinement the fan
            // would join the two walls with a slanted side.
            if (previous.hit != cast.hit || (previous.hit && cast.hit && edgeDstExceeded)) {
                const EdgeInfo edge = FindEdge(previous, cast);
                // Edge points go in before the current ray's own point, A before B, so the list
                // stays in sweep order and the triangles do not cross.
                if (edge.pointA != glm::vec3(0)) {
                    viewPoints_.push_back(edge.pointA);
                    viewDistances_.push_back(edge.distA);
                }
                if (edge.pointB != glm::vec3(0)) {
                    viewPoints_.push_back(edge.pointB);
                    viewDistances_.push_back(edge.distB);
                }
            }
        }
        viewPoints_.push_back(cast.point);
        viewDistances_.push_back(cast.dst);
        previous = cast;
    }

    Mesh* mesh = viewMesh_.get();
    if (!mesh) return;
    const std::size_t count = viewPoints_.size();
    // Vertex 0 is the tip of the fan, at the object's own origin, so ray point k becomes vertex k
    // + 1.
    vertices_.assign(1, glm::vec3(0));
    uvs_.assign(1, glm::vec2(0));
    triangles_.clear();
    const float radius = viewRadius > 0 ? viewRadius : 1;
    for (std::size_t k = 0; k < count; ++k) {
        // Rays work in world space and the mesh in local space.
        vertices_.push_back(transform().InverseTransformPoint(viewPoints_[k]));
        const float f = viewDistances_[k] / radius;
        // Runs from 0 at the guard to 1 at the rim: a wall 2 units away with a radius of 4 gives
        // 0.5.
        uvs_.emplace_back(f, f);
    }
    // Three points give the triangles 0,1,2 and 0,2,3. Writing k + 1 < count instead of k < count
    // - 1 avoids unsigned wrap-around on an empty list.
    for (std::size_t k = 0; k + 1 < count; ++k) {
        triangles_.push_back(0);
        triangles_.push_back(static_cast<std::uint32_t>(k + 1));
        triangles_.push_back(static_cast<std::uint32_t>(k + 2));
    }
    // The number of points varies between redraws, so the old triangles are dropped before a
    // possibly shorter vertex list arrives.
    mesh->Clear();
    mesh->SetVertices(vertices_);
    mesh->SetUVs(uvs_);
    mesh->SetTriangles(triangles_);
}

}  // namespace tf
