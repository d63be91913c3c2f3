#include "engine/animation/ragdoll.h"

#include "engine/animation/animator.h"
#include "engine/animation/channel_binding.h"
#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tf {

void Ragdoll::Describe(Type<Ragdoll>& type) {
    type.Field("skeleton", &Ragdoll::skeleton_).Required();
    type.Field("animator", &Ragdoll::animator_);
}

void Ragdoll::OnCreate() {
    Resolve();
}

void Ragdoll::Resolve() {
    if (resolved_) return;
    const Skeleton& skeleton = skeleton_.Follow();
    std::vector<Part> parts;
    for (const Skeleton::RagdollBone& body : skeleton.ragdoll()) {
        const Skeleton::Bone& bone = skeleton.bones()[static_cast<std::size_t>(body.bone)];
        Transform* at = FindAnimated(transform(), bone.name);
        if (!at)
            throw std::runtime_error(fmt::format("\"{}\" has no bone \"{}\" for its ragdoll (skeleton \"{}\")",
                                                 object().name(), bone.name, skeleton.name()));
        Part part;
        part.bone = at;
        part.body = &body.data;
        part.parent = body.parentBody;
        if (part.parent >= 0) {
            const Transform& above = parts[static_cast<std::size_t>(part.parent)].bone.Follow();
            part.connectedAnchor = above.InverseTransformPoint(at->position());
        }
        part.twistAxis =
            glm::length(body.data.twistAxis) > 0 ? glm::normalize(body.data.twistAxis) : glm::vec3(1, 0, 0);
        // Any axis across the twist will do for the swing; this one keeps the swing limits readable.
        const glm::vec3 helper = std::abs(part.twistAxis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        part.swingAxis = glm::normalize(glm::cross(glm::cross(part.twistAxis, helper), part.twistAxis));
        parts.push_back(part);
    }
    parts_ = std::move(parts);
    resolved_ = true;
}

const std::vector<Ragdoll::Part>& Ragdoll::parts() {
    Resolve();
    return parts_;
}

Transform* Ragdoll::rootBone() {
    const std::vector<Part>& all = parts();
    return all.empty() ? nullptr : all.front().bone.get();
}

Transform* Ragdoll::FindBone(std::string_view bone) {
    for (const Part& part : parts())
        if (Transform* at = part.bone.get(); at && at->object().name() == bone) return at;
    return nullptr;
}

void Ragdoll::SetSimulated(bool simulated) {
    Resolve();
    simulated_ = simulated;
    // The bodies of the parts switch between following their bones and moving them once the
    // physics bodies exist; until then only the animator hands over.
    Animator* animator = animator_.WasSet() ? animator_.get() : Get<Animator>();
    if (animator) animator->SetEnabled(!simulated);
}

}  // namespace tf
