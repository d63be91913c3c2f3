#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

/// Base of the components that build a flat mesh in code and hand it to their object's mesh filter.
/// A build collects vertices, triangle indices and texture coordinates through the primitives below;
/// each derived class says in `ConstructMesh` what it builds.
class MeshGenerator : public Component {
public:
    static void Describe(Type<MeshGenerator>& type);

    /// Builds the mesh anew; without `uv` it has no texture coordinates.
    void GenerateMesh(bool uv);

    /// Room made for the next build: this many vertices and six times as many indices. A shape sets
    /// what it needs for the build after it; a build that needs more grows as it goes.
    int maxVertices = 500;

    // After a build, exactly the mesh's data.
    std::vector<glm::vec3> verts;
    std::vector<int> indices;
    std::vector<glm::vec2> uvs;
    int vertsN = 0;
    int indicesN = 0;

    Mesh* mesh() const { return _mesh.get(); }

protected:
    /// Takes the mesh filter of its object and the filter's own mesh.
    void OnCreate() override;

    virtual void ConstructMesh() = 0;

    // The primitives; n is `vertsN` before the call. The fan always turns around vertex 0, and a
    // strip joins each new pair to the pair before it.
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 uvA, glm::vec2 uvB, glm::vec2 uvC);
    void AddTriangleFan(glm::vec3 vert);
    void AddTriangleFan(glm::vec3 vert, glm::vec2 uv);
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 uvA, glm::vec2 uvB, glm::vec2 uvC,
                 glm::vec2 uvD);
    void AddQuadStrip(glm::vec3 a, glm::vec3 b);
    void AddQuadStrip(glm::vec3 a, glm::vec3 b, glm::vec2 uvA, glm::vec2 uvB);

    Ref<MeshFilter> _meshFilter;
    Ref<Mesh> _mesh;

private:
    /// Vertex `n` of this build, with its texture coordinate when the build has them.
    void PutVertex(int n, glm::vec3 vertex, const glm::vec2* uv);
    void PutIndices(std::initializer_list<int> list);
    bool withUv_ = false;
};

/// Circles, rings and their sectors in the object's x-y plane, for generators to build from. Angles
/// are in degrees; a shape of `sidesN` steps places its points at `sidesN` evenly spread angles from
/// start to end, so it needs at least 2.
class GeometryGenerator : public MeshGenerator {
public:
    static void Describe(Type<GeometryGenerator>& type);

protected:
    void GenerateCircle(float R, int sidesN);
    void GenerateCircleSector(float R, float angStart, float angEnd, int sidesN);
    void GenerateRing(float R0, float R1, int sidesN);
    void GenerateRingSector(float R0, float R1, float angStart, float angEnd, int sidesN);
    /// As `GenerateRingSector`, with the texture laid as a disc of radius 0.5 round its centre,
    /// the ring's inner edge at the centre.
    void GenerateRingSectorUV(float R0, float R1, float angStart, float angEnd, int sidesN);

private:
    void Ring(float R0, float R1, float angStart, float angEnd, int sidesN, bool sector, bool uv);
    void Circle(float R, float angStart, float angEnd, int sidesN, bool sector);
};

}  // namespace tf
