#pragma once

#include "engine/content/asset.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/render/bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tf {

namespace detail {
struct GpuMesh;
struct GpuMeshDeleter {
    void operator()(GpuMesh* gpu) const;
};
}  // namespace detail

/// Up to four bones that move one vertex, with weights that add up to 1.
struct BoneWeight {
    glm::ivec4 boneIndex{0};
    glm::vec4 weight{1, 0, 0, 0};
};

/// Triangles with their vertex data, built by content or by code at run time. The data lives on
/// the CPU; the renderer uploads it again whenever it has changed. Front faces wind clockwise as
/// seen from outside.
class Mesh : public Asset {
public:
    Mesh();
    ~Mesh() override;

    /// A new empty mesh kept for `owner` (or for the run).
    static Mesh& Create(std::string name = "Mesh", Object* owner = nullptr);
    /// A new mesh with the same data as `source`.
    static Mesh& Copy(const Mesh& source, Object* owner = nullptr);

    const std::vector<glm::vec3>& vertices() const;
    const std::vector<glm::vec3>& normals() const;
    const std::vector<Color>& colors() const;
    const std::vector<glm::vec2>& uv() const;
    const std::vector<BoneWeight>& boneWeights() const;
    const std::vector<glm::mat4>& bindposes() const;
    /// For a skinned mesh, the name of the bone of each bind pose, so that a renderer can find its bones.
    const std::vector<std::string>& boneNames() const;
    std::size_t vertexCount() const { return vertices().size(); }

    /// The triangles of one submesh: three vertex indices each.
    const std::vector<std::uint32_t>& triangles(int submesh = 0) const;
    int subMeshCount() const;

    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetColors(std::vector<Color> colors);
    void SetUVs(std::vector<glm::vec2> uv);
    void SetBoneWeights(std::vector<BoneWeight> weights);
    void SetBindposes(std::vector<glm::mat4> bindposes);
    void SetBoneNames(std::vector<std::string> names);
    /// Indices must point at vertices by the time the mesh is drawn; until then they are not checked.
    void SetTriangles(std::vector<std::uint32_t> triangles, int submesh = 0);
    void SetTriangles(const std::vector<int>& triangles, int submesh = 0);
    void SetSubMeshCount(int count);
    /// Drops all vertex data and triangles.
    void Clear();

    /// Smooth normals: each vertex takes the area-weighted average of its triangles' normals.
    void RecalculateNormals();
    /// Bounds follow the vertices; call after changing them (setting vertices also does it).
    void RecalculateBounds();
    const Bounds& bounds() const;

    /// Grows with every change, so that the renderer knows when to upload again.
    std::uint64_t version() const { return version_; }
    /// True when every triangle index points at a vertex.
    bool IsConsistent() const;

    detail::GpuMesh* gpu() const { return gpu_.get(); }
    void SetGpu(detail::GpuMesh* gpu) const { gpu_.reset(gpu); }

protected:
    /// For meshes that build their data from a description on first use (models).
    virtual void Build() {}
    void Prepare() const;
    void MarkBuilt() const { built_ = true; }
    void Changed() { ++version_; }

private:
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<Color> colors_;
    std::vector<glm::vec2> uv_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<glm::mat4> bindposes_;
    std::vector<std::string> boneNames_;
    std::vector<std::vector<std::uint32_t>> submeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    mutable bool built_ = false;
    mutable bool building_ = false;
    mutable std::unique_ptr<detail::GpuMesh, detail::GpuMeshDeleter> gpu_;
};

}  // namespace tf
