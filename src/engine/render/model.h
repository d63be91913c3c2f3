#pragma once

#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace tf {

template <class T>
class Type;

/// One shape of a model: what it is, how big, where it sits and its colour.
struct ModelPart {
    static void Describe(Type<ModelPart>& type);

    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 size{1};               // units, the sides of the box that holds the shape
    glm::vec3 position{0};           // the shape's centre in the model
    glm::quat rotation{1, 0, 0, 0};  // Euler degrees in content
    Color color = Color::kWhite;     // painted into the vertices
    int slot = 0;                    // which of the model's materials draws it
    float bevel = 0.05f;             // units; bevelled boxes only
    int segments = 12;               // round shapes only
};

/// A low-poly, flat-shaded mesh described in content as a list of primitive parts, built on first
/// use. A model is a mesh, so anything that takes a mesh takes a model.
class Model : public Mesh {
public:
    static void Describe(Type<Model>& type);

    Model();

    std::vector<ModelPart> parts;
    /// One per slot; a slot without a material draws with the flat white lit material.
    std::vector<Ref<Material>> materials;

    Material* materialFor(int slot) const;
    /// Builds again from `parts`, after code has changed them.
    void Rebuild();

private:
    void Build() override;
};

}  // namespace tf
