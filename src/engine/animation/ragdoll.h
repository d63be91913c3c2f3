#pragma once

#include "engine/animation/skeleton.h"
#include "engine/core/type.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace tf {

class Animator;
class CharacterJoint;
class Collider;
class Rigidbody;

/// The jointed bodies a figure falls as: one per bone that its skeleton's ragdoll lists, each hinged
/// on the nearest body above it. It makes the bodies, colliders and joints that the bones lack when
/// the figure is created. While the animator moves the figure the bodies are frozen: kinematic,
/// touching nothing, colliders off. Simulated, the animator is off and the bodies move the bones.
class Ragdoll : public Component {
public:
    static void Describe(Type<Ragdoll>& type);

    /// One body of the ragdoll, found on the figure.
    struct Part {
        Ref<Transform> bone;
        const RagdollBoneData* body = nullptr;
        int parent = -1;  // index into parts(); -1 for the root body
        // Where the joint sits: at the bone's own origin, which the parent body sees at
        // `connectedAnchor`; the twist and swing axes are in the bone's space.
        glm::vec3 connectedAnchor{0};
        glm::vec3 twistAxis{1, 0, 0};
        glm::vec3 swingAxis{0, 1, 0};
        Ref<Rigidbody> rigidbody;
        Ref<Collider> collider;
        Ref<CharacterJoint> joint;  // empty for the root body
    };

    /// The bodies, in bone order, found under this object on first use; throws std::runtime_error
    /// naming a bone of the ragdoll that the figure does not have.
    const std::vector<Part>& parts();
    /// The bone of the first body (the hips, for figures); nullptr without a ragdoll.
    Transform* rootBone();
    /// The bone of the body with that bone name; nullptr when it has none.
    Transform* FindBone(std::string_view bone);

    /// Frozen bodies are kinematic, detect no collisions and have their colliders off; free ones
    /// fall and collide.
    void Freeze(bool frozen);

    /// Hands the bones to the bodies (animator off, bodies free and still) or back to the animator
    /// (bodies frozen), whose skeleton puts the figure back together.
    void SetSimulated(bool simulated);
    bool simulated() const { return simulated_; }

protected:
    void OnCreate() override;

private:
    void Resolve();
    void Build();

    Ref<Skeleton> skeleton_;
    Ref<Animator> animator_;  // empty: the one on this object

    std::vector<Part> parts_;
    bool resolved_ = false;
    bool simulated_ = false;
};

}  // namespace tf
