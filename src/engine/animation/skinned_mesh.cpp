/*
 * Turns parts that each follow one bone into a skinned mesh, and poses, bounds and rebinds such
 * meshes as their bones move. The builder takes bind poses when it is constructed, gathers parts
 * in mesh space and hands the result to a Mesh; the renderer multiplies each live bone's matrix by
 * the matching bind pose to fill its palette. Bind poses and the bone list run in parallel, so
 * index i must mean the same bone in both and in the vertex weights. SkinVertices applies the same
 * kind of matrices on the CPU.
 */
#include "engine/animation/skinned_mesh.h"

#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tf {

SkinnedMeshBuilder::SkinnedMeshBuilder(const Transform& meshSpace, std::vector<Transform*> bones)
    : toMesh_(meshSpace.worldToLocal()), bones_(std::move(bones)) {
    for (Transform* bone : bones_) {
        if (!bone) throw std::invalid_argument("a skinned mesh cannot follow a missing bone");
        // Mesh space to world, then world to bone. Multiplied later by the bone's current
        // localToWorld, it moves a vertex just as the bone has moved since. With the mesh at the
        // origin and an unturned bone at x = 2, a vertex at x = 3 lies 1 from the bone; once the
        // bone is at x = 5, the vertex lands at x = 6.
        bindposes_.push_back(bone->worldToLocal() * meshSpace.localToWorld());
        names_.push_back(bone->object().name());
    }
}

// The checks all run before the first push, so a refused part leaves the builder as it was. The
// bones must still stand where they stood at construction: the placement below reads them anew,
// while the bind poses were taken then.
void SkinnedMeshBuilder::AddPart(int bone, const std::vector<glm::vec3>& positions,
                                 const std::vector<glm::vec3>& normals, const std::vector<Color>& colors,
                                 const std::vector<std::uint32_t>& indices) {
    if (bone < 0 || static_cast<std::size_t>(bone) >= bones_.size())
        throw std::invalid_argument(fmt::format("a part follows bone {}, which the builder does not have", bone));
    if ((!normals.empty() && normals.size() != positions.size()) ||
        (!colors.empty() && colors.size() != positions.size()))
        throw std::invalid_argument("a part needs one normal and one colour per vertex, or none");
    const bool first = positions_.empty();
    // The lists serve the whole mesh. If one part had normals and another none, normals_ would
    // fall behind positions_ and later normals would land on the wrong vertices.
    if (!first && (normals.empty() != normals_.empty() || colors.empty() != colors_.empty()))
        throw std::invalid_argument("all parts of a skinned mesh give normals and colours alike");
    for (std::uint32_t index : indices)
        if (index >= positions.size()) throw std::invalid_argument("a part's triangle points past its vertices");
    if (indices.size() % 3 != 0) throw std::invalid_argument("a part's indices must make whole triangles");

    // Taken before this part's vertices go in, since its indices count from its own first vertex:
    // with 8 vertices already held, index 0 becomes 8.
    const auto base = static_cast<std::uint32_t>(positions_.size());
    const glm::mat4 toMesh = toMesh_ * bones_[static_cast<std::size_t>(bone)]->localToWorld();
    // The inverse transpose keeps normals square to their surface under uneven scale: stretching x
    // by 2 turns (1, 1, 0) into (0.5, 1, 0) before it is normalized.
    const glm::mat3 turnNormals = glm::transpose(glm::inverse(glm::mat3(toMesh)));
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions_.push_back(glm::vec3(toMesh * glm::vec4(positions[i], 1)));
        if (!normals.empty()) normals_.push_back(glm::normalize(turnNormals * normals[i]));
        if (!colors.empty()) colors_.push_back(colors[i]);
        BoneWeight weight;
        weight.boneIndex = glm::ivec4(bone, 0, 0, 0);
        weights_.push_back(weight);
    }
    for (std::uint32_t index : indices) indices_.push_back(base + index);
}

void SkinnedMeshBuilder::Apply(Mesh& mesh) const {
    mesh.Clear();
    mesh.SetVertices(positions_);
    mesh.SetNormals(normals_);
    mesh.SetColors(colors_);
    mesh.SetBoneWeights(weights_);
    mesh.SetBindposes(bindposes_);
    mesh.SetBoneNames(names_);
    mesh.SetTriangles(indices_);
}

// In the order of bindposes_, which is also the order that the vertices' bone indices count in.
std::vector<Ref<Transform>> SkinnedMeshBuilder::bones() const {
    return std::vector<Ref<Transform>>(bones_.begin(), bones_.end());
}

void SkinnedMeshRenderer::Describe(Type<SkinnedMeshRenderer>& type) {
    type.Base<Renderer>();
    type.Field("mesh", &SkinnedMeshRenderer::mesh_);
    type.Field("bones", &SkinnedMeshRenderer::bones_);
    type.Field("rootBone", &SkinnedMeshRenderer::rootBone_);
}

// Bones given beforehand win over the lookup, and a mesh without bone names is left alone. If a
// name cannot be found, FindBones throws and bones_ stays empty.
void SkinnedMeshRenderer::OnCreate() {
    const Mesh* mesh = mesh_.get();
    if (!mesh || !bones_.empty() || mesh->boneNames().empty()) return;
    Transform* root = rootBone_.get();
    bones_ = FindBones(*mesh, root ? *root : transform());
}

void SkinnedMeshRenderer::ComputeBoneMatrices(std::vector<glm::mat4>& matrices) const {
    matrices.clear();
    const Mesh* mesh = mesh_.get();
    if (!mesh) return;
    const glm::mat4& here = transform().localToWorld();
    const std::vector<glm::mat4>& bindposes = mesh->bindposes();
    for (std::size_t i = 0; i < bindposes.size(); ++i) {
        // The bone list may be shorter than the bind poses or hold a bone that is gone. Such a
        // slot still gets a matrix, because skipping it would shift the index of the bones after
        // it.
        const Transform* bone = i < bones_.size() ? bones_[i].get() : nullptr;
        matrices.push_back(bone ? bone->localToWorld() * bindposes[i] : here);
    }
}

void SkinnedMeshRenderer::PrepareForCamera(const Camera& camera) {
    (void)camera;
    ComputeBoneMatrices(palette_);
}

Material* SkinnedMeshRenderer::drawMaterial(std::size_t index) const {
    // Agrees with drawMaterialCount(), which reports one material even when the list is empty.
    if (materials_.empty()) return index == 0 ? &DefaultMaterial() : nullptr;
    return Renderer::drawMaterial(index);
}

const std::vector<Bounds>& SkinnedMeshRenderer::BoneBoxes() const {
    const Mesh* mesh = mesh_.get();
    // The pointer alone would miss a mesh that was changed in place, so its version is compared
    // too.
    if (mesh == boxesOf_ && mesh && mesh->version() == boxesVersion_) return boneBoxes_;
    boxesOf_ = mesh;
    boneBoxes_.clear();
    if (!mesh) return boneBoxes_;
    boxesVersion_ = mesh->version();
    const std::size_t count = mesh->bindposes().size();
    // The corners start inside out, so the first vertex sets both. A bone that no vertex follows
    // keeps low above high, which is how the last loop tells it apart.
    std::vector<glm::vec3> low(count, glm::vec3(1e30f)), high(count, glm::vec3(-1e30f));
    const std::vector<glm::vec3>& vertices = mesh->vertices();
    const std::vector<BoneWeight>& weights = mesh->boneWeights();
    for (std::size_t v = 0; v < vertices.size() && v < weights.size(); ++v)
        for (int k = 0; k < 4; ++k) {
            const int bone = weights[v].boneIndex[k];
            // A vertex widens the box of each bone that pulls on it, so one shared by two bones
            // counts in both.
            if (weights[v].weight[k] <= 0 || bone < 0 || static_cast<std::size_t>(bone) >= count) continue;
            low[static_cast<std::size_t>(bone)] = glm::min(low[static_cast<std::size_t>(bone)], vertices[v]);
            high[static_cast<std::size_t>(bone)] = glm::max(high[static_cast<std::size_t>(bone)], vertices[v]);
        }
    for (std::size_t i = 0; i < count; ++i)
        boneBoxes_.push_back(low[i].x <= high[i].x ? Bounds::FromMinMax(low[i], high[i]) : Bounds());
    return boneBoxes_;
}

// A vertex blended with positive weights that add up to one lies between the places where its
// bones would each put it. The union of the moved bone boxes therefore encloses the bent mesh
// without skinning a single vertex.
Bounds SkinnedMeshRenderer::bounds() const {
    const Mesh* mesh = mesh_.get();
    const glm::mat4& here = transform().localToWorld();
    if (!mesh) return Bounds(glm::vec3(here[3]), glm::vec3(0));
    const std::vector<Bounds>& boxes = BoneBoxes();
    if (boxes.empty()) return mesh->bounds().Transformed(here);
    bool any = false;
    Bounds all;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // A box of no size at the origin stands for a bone without vertices; counting it would
        // stretch the result towards a point where nothing is drawn.
        if (boxes[i].extents == glm::vec3(0) && boxes[i].center == glm::vec3(0)) continue;
        const Transform* bone = i < bones_.size() ? bones_[i].get() : nullptr;
        const Bounds box = boxes[i].Transformed(bone ? bone->localToWorld() * mesh->bindposes()[i] : here);
        if (any) {
            all.Encapsulate(box);
        } else {
            all = box;
            any = true;
        }
    }
    return any ? all : mesh->bounds().Transformed(here);
}

namespace {

// Searches depth first, an object before its children. An inactive object hides its whole subtree,
// even active children that bear the name.
Transform* FindActive(Transform& at, std::string_view name) {
    if (!at.object().activeSelf()) return nullptr;
    if (at.object().name() == name) return &at;
    for (Transform* child : at.children())
        if (Transform* found = FindActive(*child, name)) return found;
    return nullptr;
}

/// The bones named `names` under `root`; `missing` lists those it cannot find.
std::vector<Ref<Transform>> FindNamed(const std::vector<std::string>& names, Transform& root, std::string& missing) {
    std::vector<Ref<Transform>> bones;
    for (const std::string& name : names) {
        Transform* found = FindActive(root, name);
        if (!found) missing += (missing.empty() ? "\"" : ", \"") + name + "\"";
        // A missing name adds a null, which keeps the list in step with `names`. Both callers
        // throw when `missing` is not empty, so a list with such gaps does not leave them.
        bones.emplace_back(found);
    }
    return bones;
}

}  // namespace

std::vector<Ref<Transform>> FindBones(const Mesh& mesh, Transform& root) {
    std::string missing;
    std::vector<Ref<Transform>> bones = FindNamed(mesh.boneNames(), root, missing);
    if (!missing.empty())
        throw std::runtime_error(fmt::format("the skinned mesh \"{}\" needs bone {}, not found under \"{}\"",
                                             mesh.name(), missing, root.object().name()));
    return bones;
}

void MoveSkinnedMesh(const SkinnedMeshRenderer& source, SkinnedMeshRenderer& target) {
    Mesh* mesh = source.sharedMesh();
    if (!mesh) throw std::runtime_error(fmt::format("\"{}\" has no skinned mesh to move", source.object().name()));
    Transform* root = target.rootBone();
    if (!root)
        throw std::runtime_error(fmt::format("\"{}\" has no root bone to find bones under", target.object().name()));

    std::vector<std::string> names;
    for (std::size_t i = 0; i < mesh->bindposes().size(); ++i) {
        const Transform* own = i < source.bones().size() ? source.bones()[i].get() : nullptr;
        // The source's live bone gives the name first; the mesh's own record serves only where
        // that bone is absent.
        names.push_back(own ? own->object().name() : i < mesh->boneNames().size() ? mesh->boneNames()[i] : "");
    }
    std::string missing;
    std::vector<Ref<Transform>> bones = FindNamed(names, *root, missing);
    if (!missing.empty())
        throw std::runtime_error(
            fmt::format("the skinned mesh of \"{}\" cannot move onto \"{}\": no bone {} under \"{}\"",
                        source.object().name(), target.object().name(), missing, root->object().name()));
    // Both setters come after the last throw, so a failed match leaves the target with its old
    // mesh and bones.
    target.SetSharedMesh(mesh);
    target.SetBones(std::move(bones));
}

void SkinVertices(const Mesh& mesh, const std::vector<glm::mat4>& matrices, std::vector<glm::vec3>& positions,
                  std::vector<glm::vec3>* normals) {
    const std::vector<glm::vec3>& vertices = mesh.vertices();
    const std::vector<glm::vec3>& sourceNormals = mesh.normals();
    const std::vector<BoneWeight>& weights = mesh.boneWeights();
    positions.resize(vertices.size());
    if (normals) normals->resize(sourceNormals.size());
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        // Sums the matrices by weight: 0.25 of a bone moved by 4 and 0.75 of one that stayed put
        // give a shift of 1. The sum is not rescaled, so the weights must add up to one.
        glm::mat4 blended(0);
        const BoneWeight weight = v < weights.size() ? weights[v] : BoneWeight{};
        for (int k = 0; k < 4; ++k) {
            // A negative index becomes a huge one in this cast and so fails the range test below.
            const auto bone = static_cast<std::size_t>(weight.boneIndex[k]);
            if (weight.weight[k] != 0 && bone < matrices.size()) blended += matrices[bone] * weight.weight[k];
        }
        positions[v] = glm::vec3(blended * glm::vec4(vertices[v], 1));
        if (normals && v < sourceNormals.size()) (*normals)[v] = glm::normalize(glm::mat3(blended) * sourceNormals[v]);
    }
}

}  // namespace tf
