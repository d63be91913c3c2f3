/*
 * Turns a list of primitive parts into mesh data. The inherited getters reach Build through
 * Prepare on first read, and Rebuild repeats it when the parts have changed since.
 */
#include "engine/render/model.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/renderer.h"
#include "engine/render/value_codecs.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tf {

void ModelPart::Describe(Type<ModelPart>& type) {
    type.Field("shape", &ModelPart::shape);
    type.Field("size", &ModelPart::size);
    type.Field("position", &ModelPart::position);
    type.Field("rotation", &ModelPart::rotation);
    type.Field("color", &ModelPart::color);
    type.Field("slot", &ModelPart::slot);
    type.Field("bevel", &ModelPart::bevel);
    type.Field("segments", &ModelPart::segments);
}

void Model::Describe(Type<Model>& type) {
    type.Field("parts", &Model::parts);
    type.Field("materials", &Model::materials);
}

Model::Model() {
    SetName("Model");
}

// Never returns null: a slot out of range and a slot with an empty reference both fall back to the
// default material.
Material* Model::materialFor(int slot) const {
    if (slot >= 0 && slot < static_cast<int>(materials.size()))
        if (Material* material = materials[static_cast<std::size_t>(slot)].get()) return material;
    return &DefaultMaterial();
}

void Model::Build() {
    MeshBuilder builder;
    for (const ModelPart& part : parts) {
        // The product acts from right to left, so a part turns about its own centre before it
        // moves into place.
        const glm::mat4 placement = glm::translate(glm::mat4(1), part.position) * glm::mat4_cast(part.rotation);
        builder.Add(part.shape, part.size, placement, part.color, part.slot,
                    PrimitiveOptions{part.bevel, part.segments});
    }
    builder.Apply(*this);
}

void Model::Rebuild() {
    Build();
    // Without this, the next getter on a model not yet read would build a second time.
    MarkBuilt();
}

}  // namespace tf
