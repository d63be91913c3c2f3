/*
 * Holds mesh data in CPU arrays and hands it out through getters that first call Prepare, so a
 * subclass can fill the arrays in Build on the first read. Setters store their array directly and
 * raise the version through Changed; they do not start a build themselves. Triangles are kept per
 * submesh, and at least one submesh exists at all times.
 */
#include "engine/render/mesh.h"

#include "engine/render/resources.h"

#include <stdexcept>

namespace tf {

// Starts with one empty submesh, so triangles(0) is valid on a new mesh.
Mesh::Mesh() : submeshes_(1) {
    SetName("Mesh");
}

Mesh::~Mesh() = default;

Mesh& Mesh::Create(std::string name, Object* owner) {
    Mesh& mesh = Resources::Make<Mesh>(owner);
    mesh.SetName(std::move(name));
    // The caller fills this mesh through the setters, so Prepare must not run Build on it later.
    mesh.MarkBuilt();
    return mesh;
}

Mesh& Mesh::Copy(const Mesh& source, Object* owner) {
    // The fields are read directly below, not through getters, so a source that builds on first
    // use has to be built here or the copy would be empty.
    source.Prepare();
    Mesh& mesh = Create(source.name(), owner);
    mesh.vertices_ = source.vertices_;
    mesh.normals_ = source.normals_;
    mesh.colors_ = source.colors_;
    mesh.uv_ = source.uv_;
    mesh.boneWeights_ = source.boneWeights_;
    mesh.bindposes_ = source.bindposes_;
    mesh.boneNames_ = source.boneNames_;
    mesh.submeshes_ = source.submeshes_;
    mesh.bounds_ = source.bounds_;
    return mesh;
}

// Runs Build at most once with success. While it runs, building_ makes nested calls return at
// once, so Build may use getters or RecalculateNormals without recursing.
void Mesh::Prepare() const {
    if (built_ || building_) return;
    building_ = true;
    try {
        const_cast<Mesh*>(this)->Build();
    } catch (...) {
        // built_ stays false after a failure, so the next read tries the build again.
        building_ = false;
        throw;
    }
    building_ = false;
    built_ = true;
}

const std::vector<glm::vec3>& Mesh::vertices() const {
    Prepare();
    return vertices_;
}
const std::vector<glm::vec3>& Mesh::normals() const {
    Prepare();
    return normals_;
}
const std::vector<Color>& Mesh::colors() const {
    Prepare();
    return colors_;
}
const std::vector<glm::vec2>& Mesh::uv() const {
    Prepare();
    return uv_;
}
const std::vector<BoneWeight>& Mesh::boneWeights() const {
    Prepare();
    return boneWeights_;
}
const std::vector<glm::mat4>& Mesh::bindposes() const {
    Prepare();
    return bindposes_;
}

const std::vector<std::string>& Mesh::boneNames() const {
    Prepare();
    return boneNames_;
}

const std::vector<std::uint32_t>& Mesh::triangles(int submesh) const {
    Prepare();
    if (submesh < 0 || submesh >= static_cast<int>(submeshes_.size()))
        throw std::out_of_range("the mesh has no submesh " + std::to_string(submesh));
    return submeshes_[static_cast<std::size_t>(submesh)];
}

int Mesh::subMeshCount() const {
    Prepare();
    return static_cast<int>(submeshes_.size());
}

// Refreshes the bounds too, but normals, colours and the other arrays keep their old contents and
// length.
void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    Changed();
}
void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    Changed();
}
void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Changed();
}
void Mesh::SetUVs(std::vector<glm::vec2> uv) {
    uv_ = std::move(uv);
    Changed();
}
void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    boneWeights_ = std::move(weights);
    Changed();
}
void Mesh::SetBindposes(std::vector<glm::mat4> bindposes) {
    bindposes_ = std::move(bindposes);
    Changed();
}

void Mesh::SetBoneNames(std::vector<std::string> names) {
    boneNames_ = std::move(names);
    Changed();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles, int submesh) {
    if (submesh < 0) throw std::out_of_range("a submesh index cannot be negative");
    if (triangles.size() % 3 != 0) throw std::invalid_argument("triangle indices must come in threes");
    // Growing fills any gap with empty submeshes: setting submesh 2 on a mesh that has one also
    // creates submesh 1.
    if (submesh >= static_cast<int>(submeshes_.size())) submeshes_.resize(static_cast<std::size_t>(submesh) + 1);
    submeshes_[static_cast<std::size_t>(submesh)] = std::move(triangles);
    Changed();
}

void Mesh::SetTriangles(const std::vector<int>& triangles, int submesh) {
    std::vector<std::uint32_t> indices;
    indices.reserve(triangles.size());
    for (int index : triangles) {
        // Checked before the cast, which would turn -1 into 4294967295. Nothing has been stored
        // yet, so a throw leaves the mesh as it was.
        if (index < 0) throw std::out_of_range("a triangle index cannot be negative");
        indices.push_back(static_cast<std::uint32_t>(index));
    }
    SetTriangles(std::move(indices), submesh);
}

void Mesh::SetSubMeshCount(int count) {
    // Zero or a negative count still leaves one submesh; shrinking drops the triangles of those
    // cut off.
    submeshes_.resize(static_cast<std::size_t>(std::max(count, 1)));
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    boneWeights_.clear();
    bindposes_.clear();
    boneNames_.clear();
    submeshes_.assign(1, {});
    bounds_ = Bounds();
    Changed();
}

void Mesh::RecalculateNormals() {
    Prepare();
    std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0));
    for (const auto& triangles : submeshes_)
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            // SetTriangles does not compare indices with the vertex count, so triangles that point
            // past the end are skipped here.
            if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
            // Clockwise front faces: this cross product points out of the front.
            const glm::vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // The cross product is left unnormalised: its length is twice the triangle's area,
            // which gives larger triangles more weight in the sum.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex without triangles, or whose normals cancel out, has a sum near zero; it gets
        // straight up instead of a division by zero.
        n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
    }
    normals_ = std::move(normals);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 2 and 5 give 2 to 5,
    // not 0 to 5.
    glm::vec3 lo = vertices_.front(), hi = vertices_.front();
    for (const glm::vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

const Bounds& Mesh::bounds() const {
    Prepare();
    return bounds_;
}

bool Mesh::IsConsistent() const {
    Prepare();
    for (const auto& triangles : submeshes_)
        for (std::uint32_t index : triangles)
            if (index >= vertices_.size()) return false;
    return true;
}

}  // namespace tf
