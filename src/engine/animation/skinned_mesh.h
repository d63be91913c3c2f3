#pragma once

#include "engine/core/type.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tf {

/// Up to four bones that move a vertex, and how much each one does; the weights add up to 1.
struct BoneWeight {
    std::array<std::uint16_t, 4> bones{};
    glm::vec4 weights{1, 0, 0, 0};
};

/// A mesh that bends with bones. Vertices are in the mesh's own space; `bindposes[i]` takes a point
/// from there into the space of bone i as it stood when the mesh was made, and `boneNames[i]` is that
/// bone's name. A renderer draws it with the matrices of SkinnedMeshRenderer::ComputeBoneMatrices.
class SkinnedMesh {
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;  // triangles
    std::vector<BoneWeight> boneWeights;
    std::vector<glm::mat4> bindposes;
    std::vector<std::string> boneNames;

    /// Throws std::invalid_argument when the lists do not fit together.
    void Validate() const;
};

/// Assembles a mesh from parts that each follow one bone rigidly, the low-poly way figures are
/// built: each part is given in its bone's space.
class SkinnedMeshBuilder {
public:
    /// `meshSpace` is where the renderer will sit; `bones` the bones parts may follow, as they
    /// stand now.
    SkinnedMeshBuilder(const Transform& meshSpace, std::vector<Transform*> bones);

    /// Adds a part that follows bones[bone]; `normals` and `colors` may be empty.
    void AddPart(int bone, const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                 const std::vector<glm::vec4>& colors, const std::vector<std::uint32_t>& indices);

    std::shared_ptr<const SkinnedMesh> Build() const;
    /// The bones the built mesh expects, for SkinnedMeshRenderer::SetBones.
    std::vector<Ref<Transform>> bones() const;

private:
    glm::mat4 toMesh_;
    std::vector<Transform*> bones_;
    SkinnedMesh mesh_;
};

/// The bone side of a skinned body: which mesh it shows and which live bones bend it. The drawing
/// side reads sharedMesh() and ComputeBoneMatrices() each time it draws.
class SkinnedMeshRenderer : public Component {
public:
    static void Describe(Type<SkinnedMeshRenderer>& type);

    const std::shared_ptr<const SkinnedMesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<const SkinnedMesh> mesh) { sharedMesh_ = std::move(mesh); }
    /// One per bind pose of the mesh.
    const std::vector<Ref<Transform>>& bones() const { return bones_; }
    void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
    /// Where bones are looked for when a mesh moves onto this renderer.
    Transform* rootBone() const { return rootBone_.get(); }
    void SetRootBone(Transform* bone) { rootBone_ = bone; }

    /// For each bone, the matrix that takes a mesh-space point to where that bone holds it now, in
    /// world space. A bone that is gone holds its part where the renderer would.
    void ComputeBoneMatrices(std::vector<glm::mat4>& matrices) const;

private:
    std::shared_ptr<const SkinnedMesh> sharedMesh_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;
};

/// Puts the source's mesh on the target with bones taken from under the target's root bone (the root
/// included, active ones only), each the first found with the name of the source's bone. Throws
/// std::runtime_error naming every bone it cannot match, and then changes nothing.
void MoveSkinnedMesh(const SkinnedMeshRenderer& source, SkinnedMeshRenderer& target);

/// Bends the mesh's vertices by `matrices` (from ComputeBoneMatrices), into world space.
void SkinVertices(const SkinnedMesh& mesh, const std::vector<glm::mat4>& matrices, std::vector<glm::vec3>& positions,
                  std::vector<glm::vec3>* normals = nullptr);

}  // namespace tf
