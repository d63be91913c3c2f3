/*
 * Turns shapes described in code into mesh data. GenerateMesh sizes the buffers, resets the
 * counters, calls the derived ConstructMesh and then trims the buffers and hands them to the mesh.
 * In between, the primitives append at vertsN and indicesN through PutVertex and PutIndices, which
 * enlarge the buffers when needed. The circle and ring builders of GeometryGenerator are loops
 * over those primitives, so they belong inside a ConstructMesh. OnCreate has to find a mesh filter
 * first, or GenerateMesh throws.
 */
#include "framework/meshes/mesh_generator.h"

#include "engine/core/math.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "framework/extensions/helper.h"

#include <stdexcept>

namespace tf {
namespace {

// A point at `angle` degrees and `radius` in the x-y plane.
glm::vec3 At(float angle, float radius) {
    return glm::vec3(Helper::AngleVec(angle, radius), 0);
}

}  // namespace

void MeshGenerator::Describe(Type<MeshGenerator>& type) {
    type.Field("maxVertices", &MeshGenerator::maxVertices);
}

void MeshGenerator::OnCreate() {
    _meshFilter = object().Get<MeshFilter>();
    if (MeshFilter* filter = _meshFilter.get()) _mesh = &filter->mesh();
}

void MeshGenerator::GenerateMesh(bool uv) {
    Mesh* target = _mesh.get();
    if (!target) throw std::logic_error(object().name() + " builds a mesh but has no mesh filter");
    const auto capacity = static_cast<std::size_t>(std::max(maxVertices, 0));
    withUv_ = uv;
    verts.assign(capacity, glm::vec3(0));
    indices.assign(capacity * 6, 0);
    uvs.assign(uv ? capacity : 0, glm::vec2(0));
    vertsN = indicesN = 0;

    ConstructMesh();

    // The buffers may still hold spare zeros here: a 64-step ring built with maxVertices at 257
    // has room for 1542 indices and uses 384, so the rest must be cut before the upload.
    verts.resize(static_cast<std::size_t>(vertsN));
    indices.resize(static_cast<std::size_t>(indicesN));
    uvs.resize(uv ? static_cast<std::size_t>(vertsN) : 0);
    target->SetVertices(verts);
    target->SetTriangles(indices);
    target->SetUVs(uvs);
}

void MeshGenerator::PutVertex(int n, glm::vec3 vertex, const glm::vec2* uv) {
    const auto at = static_cast<std::size_t>(n);
    if (at >= verts.size()) {
        // Adding the old size as well at least doubles the buffer, so later vertices seldom
        // reallocate: writing vertex 4 into 4 slots gives 9. uvs follows verts in length, which
        // keeps the write to uvs[at] in range.
        verts.resize(at + 1 + verts.size());
        if (withUv_) uvs.resize(verts.size());
    }
    verts[at] = vertex;
    if (withUv_ && uv) uvs[at] = *uv;
}

void MeshGenerator::PutIndices(std::initializer_list<int> list) {
    const auto needed = static_cast<std::size_t>(indicesN) + list.size();
    if (needed > indices.size()) indices.resize(needed + indices.size());
    for (int index : list) indices[static_cast<std::size_t>(indicesN++)] = index;
}

void MeshGenerator::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const int n = vertsN;
    PutVertex(n, a, nullptr);
    PutVertex(n + 1, b, nullptr);
    PutVertex(n + 2, c, nullptr);
    PutIndices({n, n + 1, n + 2});
    vertsN += 3;
}

void MeshGenerator::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 uvA, glm::vec2 uvB, glm::vec2 uvC) {
    const int n = vertsN;
    PutVertex(n, a, &uvA);
    PutVertex(n + 1, b, &uvB);
    PutVertex(n + 2, c, &uvC);
    PutIndices({n, n + 1, n + 2});
    vertsN += 3;
}

// The first two vertices draw nothing; from the third on, each closes a triangle with vertex 0 and
// the one before it, so n = 2 gives 0, 1, 2. A fan has to be the first shape in its build, because
// vertex 0 is its centre.
void MeshGenerator::AddTriangleFan(glm::vec3 vert) {
    const int n = vertsN;
    PutVertex(n, vert, nullptr);
    if (n > 1) PutIndices({0, n - 1, n});
    vertsN += 1;
}

void MeshGenerator::AddTriangleFan(glm::vec3 vert, glm::vec2 uv) {
    const int n = vertsN;
    PutVertex(n, vert, &uv);
    if (n > 1) PutIndices({0, n - 1, n});
    vertsN += 1;
}

// Cut along the diagonal from a to c, so the corners must be passed in order around the edge.
void MeshGenerator::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const int n = vertsN;
    PutVertex(n, a, nullptr);
    PutVertex(n + 1, b, nullptr);
    PutVertex(n + 2, c, nullptr);
    PutVertex(n + 3, d, nullptr);
    PutIndices({n, n + 1, n + 2, n, n + 2, n + 3});
    vertsN += 4;
}

void MeshGenerator::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 uvA, glm::vec2 uvB,
                            glm::vec2 uvC, glm::vec2 uvD) {
    const int n = vertsN;
    PutVertex(n, a, &uvA);
    PutVertex(n + 1, b, &uvB);
    PutVertex(n + 2, c, &uvC);
    PutVertex(n + 3, d, &uvD);
    PutIndices({n, n + 1, n + 2, n, n + 2, n + 3});
    vertsN += 4;
}

// The first pair only leaves two vertices for the next. A quad runs round previous a, previous b,
// new a, new b, so the new a lies beside the previous b: with n = 2 the triangles are 0, 1, 2 and
// 0, 2, 3.
void MeshGenerator::AddQuadStrip(glm::vec3 a, glm::vec3 b) {
    const int n = vertsN;
    PutVertex(n, a, nullptr);
    PutVertex(n + 1, b, nullptr);
    if (n > 1) PutIndices({n - 2, n - 1, n, n - 2, n, n + 1});
    vertsN += 2;
}

void MeshGenerator::AddQuadStrip(glm::vec3 a, glm::vec3 b, glm::vec2 uvA, glm::vec2 uvB) {
    const int n = vertsN;
    PutVertex(n, a, &uvA);
    PutVertex(n + 1, b, &uvB);
    if (n > 1) PutIndices({n - 2, n - 1, n, n - 2, n, n + 1});
    vertsN += 2;
}

void GeometryGenerator::Describe(Type<GeometryGenerator>& type) {
    type.Base<MeshGenerator>();
}

void GeometryGenerator::Circle(float R, float angStart, float angEnd, int sidesN, bool sector) {
    maxVertices = 3 * sidesN + 1;
    AddTriangleFan(glm::vec3(0));
    // The centre is already in, so a count below 1 leaves one vertex and no triangle.
    if (sidesN < 1) return;
    const float steps = static_cast<float>(sidesN - 1);
    for (int k = 0; k < sidesN; ++k) {
        // With 5 sides t is 0, 0.25, 0.5, 0.75 and 1, so a full circle puts its last point on its
        // first and closes with 4 triangles.
        const float t = static_cast<float>(k) / steps;
        AddTriangleFan(At(sector ? Lerp(angStart, angEnd, t) : t * 360, R));
    }
}

void GeometryGenerator::GenerateCircle(float R, int sidesN) {
    Circle(R, 0, 360, sidesN, false);
}

void GeometryGenerator::GenerateCircleSector(float R, float angStart, float angEnd, int sidesN) {
    Circle(R, angStart, angEnd, sidesN, true);
}

void GeometryGenerator::Ring(float R0, float R1, float angStart, float angEnd, int sidesN, bool sector, bool uv) {
    maxVertices = 4 * sidesN + 1;
    if (sidesN < 1) return;
    const float steps = static_cast<float>(sidesN - 1);
    for (int a = 0; a < sidesN; ++a) {
        // With 5 sides, a = 1 spans 0 to 0.25 and a = 4 spans 0.75 to 1, while a = 0 starts at
        // -0.25, which gives a sector a first quad without width.
        const float tp = static_cast<float>(a - 1) / steps;
        const float tc = static_cast<float>(a) / steps;
        // A full ring's first step reaches back before 0; a sector's is clamped to its start.
        const float previous = sector ? Lerp(angStart, angEnd, tp) : tp * 360;
        const float current = sector ? Lerp(angStart, angEnd, tc) : tc * 360;
        if (!uv) {
            AddQuad(At(previous, R0), At(previous, R1), At(current, R1), At(current, R0));
            continue;
        }
        const glm::vec2 centre(0.5f);
        AddQuad(At(previous, R0), At(previous, R1), At(current, R1), At(current, R0), centre,
                centre + Helper::AngleVec(previous, 0.5f), centre + Helper::AngleVec(current, 0.5f), centre);
    }
}

void GeometryGenerator::GenerateRing(float R0, float R1, int sidesN) {
    Ring(R0, R1, 0, 360, sidesN, false, false);
}

void GeometryGenerator::GenerateRingSector(float R0, float R1, float angStart, float angEnd, int sidesN) {
    Ring(R0, R1, angStart, angEnd, sidesN, true, false);
}

void GeometryGenerator::GenerateRingSectorUV(float R0, float R1, float angStart, float angEnd, int sidesN) {
    Ring(R0, R1, angStart, angEnd, sidesN, true, true);
}

}  // namespace tf
