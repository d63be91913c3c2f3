#pragma once

#include "engine/core/type.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tf {

/// Assembles a skinned mesh from parts that each follow one bone rigidly, the low-poly way figures
/// are built: each part is given in its bone's space.
class SkinnedMeshBuilder {
public:
    /// `meshSpace` is where the renderer will sit; `bones` the bones parts may follow, as they
    /// stand now.
    SkinnedMeshBuilder(const Transform& meshSpace, std::vector<Transform*> bones);

    /// Adds a part that follows bones[bone]; `normals` and `colors` may be empty.
    void AddPart(int bone, const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                 const std::vector<Color>& colors, const std::vector<std::uint32_t>& indices);

    /// Writes the parts, bone weights, bind poses and bone names into `mesh`, replacing what it held.
    void Apply(Mesh& mesh) const;
    /// The bones the built mesh expects, for SkinnedMeshRenderer::SetBones.
    std::vector<Ref<Transform>> bones() const;

private:
    glm::mat4 toMesh_;
    std::vector<Transform*> bones_;
    std::vector<glm::mat4> bindposes_;
    std::vector<std::string> names_;
    std::vector<glm::vec3> positions_, normals_;
    std::vector<Color> colors_;
    std::vector<BoneWeight> weights_;
    std::vector<std::uint32_t> indices_;
};

/// Draws a mesh that bends with bones: the mesh's vertices are in this object's space, and each
/// frame every bone's matrix (bone to world, times the mesh's bind pose) goes to the lit shader's
/// skinned variant. Without bones given, it finds them by the mesh's bone names under `rootBone`
/// (or under its own object) when it wakes. Its bounds follow the bones, so a figure that falls as a
/// ragdoll away from its object stays drawn and casts its shadow.
class SkinnedMeshRenderer : public Renderer {
public:
    static void Describe(Type<SkinnedMeshRenderer>& type);

    Mesh* sharedMesh() const { return mesh_.get(); }
    void SetSharedMesh(Mesh* mesh) { mesh_ = Ref<Mesh>(mesh); }
    /// One per bind pose of the mesh.
    const std::vector<Ref<Transform>>& bones() const { return bones_; }
    void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
    /// Where bones are looked for by name.
    Transform* rootBone() const { return rootBone_.get(); }
    void SetRootBone(Transform* bone) { rootBone_ = bone; }

    /// For each bone, the matrix that takes a mesh-space point to where that bone holds it now, in
    /// world space. A bone that is gone holds its part where the renderer would.
    void ComputeBoneMatrices(std::vector<glm::mat4>& matrices) const;

    Bounds bounds() const override;
    const Mesh* drawMesh() const override { return mesh_.get(); }
    std::span<const glm::mat4> bonePalette() const override { return palette_; }
    void PrepareForCamera(const Camera& camera) override;
    /// Without materials of its own it draws with the flat white lit one, which shows the mesh's colours.
    Material* drawMaterial(std::size_t index) const override;
    std::size_t drawMaterialCount() const override { return std::max<std::size_t>(materials_.size(), 1); }

protected:
    void OnCreate() override;

private:
    /// The box of each bone's vertices in mesh space, worked out again when the mesh changes.
    const std::vector<Bounds>& BoneBoxes() const;

    Ref<Mesh> mesh_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;

    std::vector<glm::mat4> palette_;
    mutable std::vector<Bounds> boneBoxes_;
    mutable const Mesh* boxesOf_ = nullptr;
    mutable std::uint64_t boxesVersion_ = 0;
};

/// The bones under `root` (the root included, active ones only) named as the mesh's bind poses name
/// them, each the first found. Throws std::runtime_error naming every bone it cannot find.
std::vector<Ref<Transform>> FindBones(const Mesh& mesh, Transform& root);

/// Puts the source's mesh on the target with bones taken from under the target's root bone (the root
/// included, active ones only), each the first found with the name of the source's bone. Throws
/// std::runtime_error naming every bone it cannot match, and then changes nothing.
void MoveSkinnedMesh(const SkinnedMeshRenderer& source, SkinnedMeshRenderer& target);

/// Bends the mesh's vertices by `matrices` (from ComputeBoneMatrices), into world space.
void SkinVertices(const Mesh& mesh, const std::vector<glm::mat4>& matrices, std::vector<glm::vec3>& positions,
                  std::vector<glm::vec3>* normals = nullptr);

}  // namespace tf
