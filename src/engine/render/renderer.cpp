/*
 * Keeps the run's list of enabled renderers and answers what each one draws: mesh, matrix,
 * materials and bounds. A renderer's slots start with shared materials; material() and materials()
 * swap in copies that ownCopies_ remembers, so later calls reuse them. MeshFilter does the same
 * for its mesh. MeshRenderer joins the two by finding the filter on its object and taking the mesh
 * and fallback materials from it.
 */
#include "engine/render/renderer.h"

#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/type.h"
#include "engine/render/model.h"
#include "engine/render/render_registry.h"
#include "engine/render/resources.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace tf {
namespace {

PerRun<RenderRegistry> registry;

struct Defaults {
    Material* lit = nullptr;
};
PerRun<Defaults> defaults;

}  // namespace

RenderRegistry& Registry() {
    return *registry;
}

Material& DefaultMaterial() {
    Defaults& d = *defaults;
    if (!d.lit) {
        d.lit = &Material::Create("lit");
        d.lit->SetName("Default");
    }
    return *d.lit;
}

void Renderer::Describe(Type<Renderer>& type) {
    type.Field("materials", &Renderer::materials_);
    type.Field("castShadows", &Renderer::castShadows);
    type.Field("receiveShadows", &Renderer::receiveShadows);
    type.Field("isStatic", &Renderer::isStatic);
    type.Field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::~Renderer() {
    // Delists here as well, so that the registry keeps no destroyed renderer if OnDisable did not
    // run first.
    Delist(registry->renderers, this);
}

void Renderer::OnEnable() {
    Enlist(registry->renderers, this);
}

void Renderer::OnDisable() {
    Delist(registry->renderers, this);
}

Material* Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front().get();
}

// Changes slot 0 alone. On an empty list it adds the slot even for null, and a list with one null
// slot counts as filled: MeshRenderer::drawMaterial(0) then returns null, not a fallback.
void Renderer::SetSharedMaterial(Material* material) {
    if (materials_.empty())
        materials_.emplace_back(material);
    else
        materials_.front() = Ref<Material>(material);
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> list;
    list.reserve(materials_.size());
    for (const Ref<Material>& material : materials_) list.push_back(material.get());
    return list;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    materials_.clear();
    for (Material* material : materials) materials_.emplace_back(material);
}

Material& Renderer::material() {
    // drawMaterial is virtual, so an empty list is seeded with what slot 0 already draws, such as
    // a model's material.
    if (materials_.empty()) materials_.emplace_back(drawMaterial(0));
    Material* current = materials_.front().get();
    const bool own = current && std::any_of(ownCopies_.begin(), ownCopies_.end(),
                                            [&](const Ref<Material>& copy) { return copy.get() == current; });
    if (own) return *current;
    Material& copy = Material::Copy(current ? *current : DefaultMaterial(), this);
    ownCopies_.emplace_back(copy);
    materials_.front() = Ref<Material>(copy);
    return copy;
}

// Unlike material(), leaves an empty list empty. Slots are handled one by one: [A, A] becomes two
// separate copies of A, a slot that already holds an own copy stays, and a null slot gets a copy
// of the default.
std::vector<Material*> Renderer::materials() {
    std::vector<Material*> list;
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        Material* current = materials_[i].get();
        const bool own = current && std::any_of(ownCopies_.begin(), ownCopies_.end(),
                                                [&](const Ref<Material>& copy) { return copy.get() == current; });
        if (!own) {
            Material& copy = Material::Copy(current ? *current : DefaultMaterial(), this);
            ownCopies_.emplace_back(copy);
            materials_[i] = Ref<Material>(copy);
            current = &copy;
        }
        list.push_back(current);
    }
    return list;
}

Material* Renderer::drawMaterial(std::size_t index) const {
    return index < materials_.size() ? materials_[index].get() : nullptr;
}

glm::mat4 Renderer::drawMatrix() const {
    return transform().localToWorld();
}

Bounds Renderer::bounds() const {
    const Mesh* mesh = drawMesh();
    // Without a mesh the box has no size and sits at the matrix's translation, its fourth column.
    if (!mesh) return Bounds(glm::vec3(drawMatrix()[3]), glm::vec3(0));
    return mesh->bounds().Transformed(drawMatrix());
}

void MeshFilter::Describe(Type<MeshFilter>& type) {
    type.Field("mesh", &MeshFilter::mesh_);
}

Mesh* MeshFilter::sharedMesh() const {
    return mesh_.get();
}

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    mesh_ = Ref<Mesh>(mesh);
}

Mesh& MeshFilter::mesh() {
    Mesh* current = mesh_.get();
    // The null test matters because both refs are empty on a new filter. ownMesh_ remembers the
    // latest copy only, so after SetSharedMesh(B) the next call copies B.
    if (current && current == ownMesh_.get()) return *current;
    Mesh& own = current ? Mesh::Copy(*current, this) : Mesh::Create("Mesh", this);
    ownMesh_ = Ref<Mesh>(own);
    mesh_ = Ref<Mesh>(own);
    return own;
}

Model* MeshFilter::model() const {
    return dynamic_cast<Model*>(mesh_.get());
}

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
    type.Base<Renderer>();
}

MeshFilter* MeshRenderer::filter() const {
    MeshFilter* found = filter_.get();
    // The cached filter is looked up again once it is gone or sits on another object; while there
    // is none, each call searches.
    if (!found || &found->object() != &object()) {
        found = object().Get<MeshFilter>();
        filter_ = Ref<MeshFilter>(found);
    }
    return found;
}

const Mesh* MeshRenderer::drawMesh() const {
    MeshFilter* meshFilter = filter();
    return meshFilter ? meshFilter->sharedMesh() : nullptr;
}

Material* MeshRenderer::drawMaterial(std::size_t index) const {
    if (index < materials_.size()) return materials_[index].get();
    // A model brings its own materials; anything else draws flat white.
    if (MeshFilter* meshFilter = filter())
        if (Model* model = meshFilter->model()) return model->materialFor(static_cast<int>(index));
    return materials_.empty() && index == 0 ? &DefaultMaterial() : nullptr;
}

std::size_t MeshRenderer::drawMaterialCount() const {
    // Listed materials set the count: two on a mesh of three submeshes give 2, an empty list gives
    // 3.
    if (!materials_.empty()) return materials_.size();
    const Mesh* mesh = drawMesh();
    return mesh ? static_cast<std::size_t>(mesh->subMeshCount()) : 0;
}

}  // namespace tf
