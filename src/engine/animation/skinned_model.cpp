/*
 * Builds a mesh out of primitive shapes that each ride on one bone of a skeleton. Loading checks
 * the bone names early; Build then places each shape by its bone's rest matrix and ties the
 * shape's vertices to that bone. Bone indices are the skeleton's own, so weights, bind poses and
 * names all follow its order.
 */
#include "engine/animation/skinned_model.h"

#include "engine/content/node.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/primitives.h"
#include "engine/render/value_codecs.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <stdexcept>

namespace tf {

void SkinnedModelPart::Describe(Type<SkinnedModelPart>& type) {
    type.Field("bone", &SkinnedModelPart::bone).Required();
    type.Base<ModelPart>();
}

void SkinnedModel::Describe(Type<SkinnedModel>& type) {
    type.Field("skeleton", &SkinnedModel::skeleton).Required();
    type.Field("parts", &SkinnedModel::parts);
}

SkinnedModel::SkinnedModel() {
    SetName("SkinnedModel");
}

void SkinnedModel::OnLoad() {
    try {
        // Inside the try, so that a failure to follow the reference is also reported against this
        // asset's file.
        const Skeleton& bones = skeleton.Follow();
        for (const SkinnedModelPart& part : parts)
            if (bones.Find(part.bone) < 0)
                throw std::invalid_argument(fmt::format("a part rides on \"{}\", which skeleton \"{}\" has no bone of",
                                                        part.bone, bones.name()));
    } catch (const std::exception& error) {
        throw ContentError({std::make_shared<const std::string>(path() + ".yaml")}, error.what());
    }
}

void SkinnedModel::Build() {
    const Skeleton& bones = skeleton.Follow();
    const std::size_t count = bones.bones().size();
    std::vector<glm::mat4> rest(count), bindposes(count);
    std::vector<std::string> names(count);
    for (std::size_t i = 0; i < count; ++i) {
        rest[i] = bones.RestMatrix(static_cast<int>(i));
        // Undoes the rest placement, so a figure standing at rest shows its parts just where Build
        // put them.
        bindposes[i] = glm::inverse(rest[i]);
        names[i] = bones.bones()[i].name;
    }
    MeshBuilder builder;
    std::vector<BoneWeight> weights;
    for (const SkinnedModelPart& part : parts) {
        const int bone = bones.Find(part.bone);
        // Checked here as well as on loading, since code may change `parts` and then call Rebuild.
        if (bone < 0)
            throw std::invalid_argument(fmt::format("skinned model \"{}\": no bone \"{}\"", name(), part.bone));
        // Read from right to left: turn the shape, move it within the bone's space, then carry it
        // to where the bone rests.
        const glm::mat4 placement = rest[static_cast<std::size_t>(bone)] * glm::translate(glm::mat4(1), part.position) *
                                    glm::mat4_cast(part.rotation);
        builder.Add(part.shape, part.size, placement, part.color, part.slot,
                    PrimitiveOptions{part.bevel, part.segments});
        BoneWeight weight;
        weight.boneIndex = glm::ivec4(bone, 0, 0, 0);
        // Must follow builder.Add: resize fills only the new places. If the shape takes the count
        // from 24 to 60, the 36 added vertices get this bone and the earlier ones keep theirs.
        weights.resize(builder.vertexCount(), weight);
    }
    builder.Apply(*this);
    SetBoneWeights(std::move(weights));
    SetBindposes(std::move(bindposes));
    SetBoneNames(std::move(names));
}

void SkinnedModel::Rebuild() {
    Build();
    MarkBuilt();
}

}  // namespace tf
