#include "engine/animation/skinned_mesh.h"

#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tf {

void SkinnedMesh::Validate() const {
    const std::size_t count = positions.size();
    if (!normals.empty() && normals.size() != count)
        throw std::invalid_argument("a skinned mesh needs one normal per vertex, or none");
    if (!colors.empty() && colors.size() != count)
        throw std::invalid_argument("a skinned mesh needs one colour per vertex, or none");
    if (boneWeights.size() != count) throw std::invalid_argument("a skinned mesh needs bone weights for every vertex");
    if (boneNames.size() != bindposes.size())
        throw std::invalid_argument("a skinned mesh needs one bone name per bind pose");
    if (indices.size() % 3 != 0) throw std::invalid_argument("a skinned mesh's indices must make whole triangles");
    for (std::uint32_t index : indices)
        if (index >= count) throw std::invalid_argument("a skinned mesh's triangle points past its vertices");
    for (const BoneWeight& weight : boneWeights)
        for (int k = 0; k < 4; ++k)
            if (weight.weights[k] != 0 && weight.bones[static_cast<std::size_t>(k)] >= bindposes.size())
                throw std::invalid_argument("a skinned mesh's vertex follows a bone it has no bind pose for");
}

SkinnedMeshBuilder::SkinnedMeshBuilder(const Transform& meshSpace, std::vector<Transform*> bones)
    : toMesh_(meshSpace.worldToLocal()), bones_(std::move(bones)) {
    for (Transform* bone : bones_) {
        if (!bone) throw std::invalid_argument("a skinned mesh cannot follow a missing bone");
        mesh_.bindposes.push_back(bone->worldToLocal() * meshSpace.localToWorld());
        mesh_.boneNames.push_back(bone->object().name());
    }
}

void SkinnedMeshBuilder::AddPart(int bone, const std::vector<glm::vec3>& positions,
                                 const std::vector<glm::vec3>& normals, const std::vector<glm::vec4>& colors,
                                 const std::vector<std::uint32_t>& indices) {
    if (bone < 0 || static_cast<std::size_t>(bone) >= bones_.size())
        throw std::invalid_argument(fmt::format("a part follows bone {}, which the builder does not have", bone));
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    const glm::mat4 toMesh = toMesh_ * bones_[static_cast<std::size_t>(bone)]->localToWorld();
    const glm::mat3 turnNormals = glm::transpose(glm::inverse(glm::mat3(toMesh)));
    const bool first = mesh_.positions.empty();
    if ((!normals.empty() && normals.size() != positions.size()) ||
        (!colors.empty() && colors.size() != positions.size()))
        throw std::invalid_argument("a part needs one normal and one colour per vertex, or none");
    if (!first && (normals.empty() != mesh_.normals.empty() || colors.empty() != mesh_.colors.empty()))
        throw std::invalid_argument("all parts of a skinned mesh give normals and colours alike");
    for (std::size_t i = 0; i < positions.size(); ++i) {
        mesh_.positions.push_back(glm::vec3(toMesh * glm::vec4(positions[i], 1)));
        if (!normals.empty()) mesh_.normals.push_back(glm::normalize(turnNormals * normals[i]));
        if (!colors.empty()) mesh_.colors.push_back(colors[i]);
        BoneWeight weight;
        weight.bones[0] = static_cast<std::uint16_t>(bone);
        mesh_.boneWeights.push_back(weight);
    }
    for (std::uint32_t index : indices) mesh_.indices.push_back(base + index);
}

std::shared_ptr<const SkinnedMesh> SkinnedMeshBuilder::Build() const {
    mesh_.Validate();
    return std::make_shared<const SkinnedMesh>(mesh_);
}

std::vector<Ref<Transform>> SkinnedMeshBuilder::bones() const {
    return std::vector<Ref<Transform>>(bones_.begin(), bones_.end());
}

void SkinnedMeshRenderer::Describe(Type<SkinnedMeshRenderer>& type) {
    type.Field("bones", &SkinnedMeshRenderer::bones_);
    type.Field("rootBone", &SkinnedMeshRenderer::rootBone_);
}

void SkinnedMeshRenderer::ComputeBoneMatrices(std::vector<glm::mat4>& matrices) const {
    matrices.clear();
    if (!sharedMesh_) return;
    const glm::mat4& here = transform().localToWorld();
    for (std::size_t i = 0; i < sharedMesh_->bindposes.size(); ++i) {
        const Transform* bone = i < bones_.size() ? bones_[i].get() : nullptr;
        matrices.push_back(bone ? bone->localToWorld() * sharedMesh_->bindposes[i] : here);
    }
}

namespace {

Transform* FindActive(Transform& at, std::string_view name) {
    if (!at.object().activeSelf()) return nullptr;
    if (at.object().name() == name) return &at;
    for (Transform* child : at.children())
        if (Transform* found = FindActive(*child, name)) return found;
    return nullptr;
}

}  // namespace

void MoveSkinnedMesh(const SkinnedMeshRenderer& source, SkinnedMeshRenderer& target) {
    const std::shared_ptr<const SkinnedMesh>& mesh = source.sharedMesh();
    if (!mesh) throw std::runtime_error(fmt::format("\"{}\" has no skinned mesh to move", source.object().name()));
    Transform* root = target.rootBone();
    if (!root)
        throw std::runtime_error(fmt::format("\"{}\" has no root bone to find bones under", target.object().name()));

    std::vector<Ref<Transform>> bones;
    std::string missing;
    for (std::size_t i = 0; i < mesh->bindposes.size(); ++i) {
        const Transform* own = i < source.bones().size() ? source.bones()[i].get() : nullptr;
        const std::string& name = own ? own->object().name() : mesh->boneNames[i];
        Transform* found = FindActive(*root, name);
        if (!found) missing += (missing.empty() ? "\"" : ", \"") + name + "\"";
        bones.emplace_back(found);
    }
    if (!missing.empty())
        throw std::runtime_error(
            fmt::format("the skinned mesh of \"{}\" cannot move onto \"{}\": no bone {} under \"{}\"",
                        source.object().name(), target.object().name(), missing, root->object().name()));
    target.SetSharedMesh(mesh);
    target.SetBones(std::move(bones));
}

void SkinVertices(const SkinnedMesh& mesh, const std::vector<glm::mat4>& matrices, std::vector<glm::vec3>& positions,
                  std::vector<glm::vec3>* normals) {
    positions.resize(mesh.positions.size());
    if (normals) normals->resize(mesh.normals.size());
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        glm::mat4 blended(0);
        const BoneWeight& weight = mesh.boneWeights[v];
        for (int k = 0; k < 4; ++k)
            if (weight.weights[k] != 0)
                blended += matrices[weight.bones[static_cast<std::size_t>(k)]] * weight.weights[k];
        positions[v] = glm::vec3(blended * glm::vec4(mesh.positions[v], 1));
        if (normals && v < mesh.normals.size()) (*normals)[v] = glm::normalize(glm::mat3(blended) * mesh.normals[v]);
    }
}

}  // namespace tf
