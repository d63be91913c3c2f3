#pragma once

#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace tf {

class Camera;
class Model;
struct StaticBatchMember;

/// Base of everything that draws: its materials (one per submesh; extra materials draw the last
/// submesh again, as overlays), shadow flags and world bounds. Disabling the component, or its
/// object, hides it.
class Renderer : public Component {
public:
    static void Describe(Type<Renderer>& type);

    ~Renderer() override;

    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    /// The first material, copied for this renderer alone on first access.
    Material& material();
    /// Every material, each copied for this renderer alone unless it already is.
    std::vector<Material*> materials();
    /// Same as setting the shared materials: the list is used as given.
    void SetMaterials(const std::vector<Material*>& materials) { SetSharedMaterials(materials); }
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    std::size_t materialCount() const { return materials_.size(); }

    /// The box in world space that holds what this renderer draws.
    virtual Bounds bounds() const;

    bool castShadows = true;
    bool receiveShadows = true;
    /// Never moves: static batching may combine it with its neighbours.
    bool isStatic = false;
    /// Among transparent surfaces of one queue, higher draws later (on top).
    int sortingOrder = 0;

    // What the drawing path asks of each renderer; skinned and generated renderers override it.
    /// The mesh to draw, or nullptr for none this frame.
    virtual const Mesh* drawMesh() const { return nullptr; }
    virtual glm::mat4 drawMatrix() const;
    /// Bone matrices (bone to world, times the bind pose) for a skinned mesh; empty otherwise.
    virtual std::span<const glm::mat4> bonePalette() const { return {}; }
    /// Called before each camera draws it, for geometry that faces the camera.
    virtual void PrepareForCamera(const Camera& camera) { (void)camera; }
    /// The material that draws slot `index`, falling back on defaults where the list has none.
    virtual Material* drawMaterial(std::size_t index) const;
    virtual std::size_t drawMaterialCount() const { return materials_.size(); }

    StaticBatchMember* batch() const { return batch_; }
    void SetBatch(StaticBatchMember* member) { batch_ = member; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<Material>> materials_;

private:
    std::vector<Ref<Material>> ownCopies_;
    StaticBatchMember* batch_ = nullptr;
};

/// Holds the mesh that the object's mesh renderer draws: a mesh, or a model built of primitives.
class MeshFilter : public Component {
public:
    static void Describe(Type<MeshFilter>& type);

    Mesh* sharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    void SetMesh(Mesh* mesh) { SetSharedMesh(mesh); }
    /// The filter's own mesh: a copy of the shared one made on first access (an empty mesh if none).
    Mesh& mesh();
    Model* model() const;

private:
    Ref<Mesh> mesh_;
    Ref<Mesh> ownMesh_;
};

/// Draws the mesh of the object's mesh filter with its materials.
class MeshRenderer : public Renderer {
public:
    static void Describe(Type<MeshRenderer>& type);

    const Mesh* drawMesh() const override;
    Material* drawMaterial(std::size_t index) const override;
    std::size_t drawMaterialCount() const override;

private:
    MeshFilter* filter() const;
    mutable Ref<MeshFilter> filter_;
};

/// The flat white lit material that draws meshes without one of their own.
Material& DefaultMaterial();

}  // namespace tf
