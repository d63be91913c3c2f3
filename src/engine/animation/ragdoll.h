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
/// touching nothing, colliders off. Simulated, the animator is off and the bodies move the bones,
/// until every body has moved slowly for a moment: then the ragdoll is at rest and its bodies freeze
/// where they lie, so that a heap of limbs never keeps trembling on its joints.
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
    /// Simulated and come to rest.
    bool atRest() const { return atRest_; }

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void Resolve();
    void Build();

    Ref<Skeleton> skeleton_;
    Ref<Animator> animator_;  // empty: the one on this object
    // Damping of the bodies it makes, per second: without it a heap of limbs keeps rocking on its
    // joints' limits instead of coming to rest.
    float drag_ = 0.05f;
    float angularDrag_ = 2.0f;
    // At rest once every body stays under both speeds for `restTime`.
    float restSpeed_ = 0.3f;  // units per second
    float restSpin_ = 2.5f;   // radians per second
    float restTime_ = 0.8f;   // seconds

    std::vector<Part> parts_;
    bool resolved_ = false;
    bool simulated_ = false;
    bool atRest_ = false;
    float slowFor_ = 0;  // seconds that every body has been slow
};

}  // namespace tf
