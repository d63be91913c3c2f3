/*
 * Turns a figure's bones into jointed physics bodies and switches the bones between animation and
 * simulation. Resolve matches the skeleton's ragdoll list to the figure's transforms, Build adds
 * the components that are lacking, and Freeze toggles what Build stored, so OnCreate has to run
 * them in that order. They share parts_, in which a parent body stands ahead of its children.
 * SetSimulated starts or ends the fall, and OnStep freezes the bodies once they have been slow for
 * long enough.
 */
#include "engine/animation/ragdoll.h"

#include "engine/animation/animator.h"
#include "engine/animation/channel_binding.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tf {

void Ragdoll::Describe(Type<Ragdoll>& type) {
    type.Field("skeleton", &Ragdoll::skeleton_).Required();
    type.Field("animator", &Ragdoll::animator_);
    type.Field("drag", &Ragdoll::drag_);
    type.Field("angularDrag", &Ragdoll::angularDrag_);
    type.Field("restSpeed", &Ragdoll::restSpeed_);
    type.Field("restSpin", &Ragdoll::restSpin_);
    type.Field("restTime", &Ragdoll::restTime_);
}

void Ragdoll::OnCreate() {
    Resolve();
    Build();
    Freeze(true);
}

// Coming to rest leaves simulated_ true and the animator off, so the fallen pose holds.
// SetSimulated(true) clears atRest_ and lets the bodies fall again.
void Ragdoll::OnStep() {
    if (!simulated_ || atRest_) return;
    bool slow = true;
    for (const Part& part : parts_)
        if (const Rigidbody* body = part.rigidbody.get())
            slow =
                slow && glm::length(body->velocity()) < restSpeed_ && glm::length(body->angularVelocity()) < restSpin_;
    // One body over either limit sets the timer back to zero, so the slow time must be unbroken.
    // With a step of 0.02 s and a restTime_ of 0.8 that takes about 40 slow steps in a row.
    slowFor_ = slow ? slowFor_ + Time::fixedDeltaTime() : 0;
    if (slowFor_ < restTime_) return;
    atRest_ = true;
    Freeze(true);
}

void Ragdoll::Build() {
    for (Part& part : parts_) {
        SceneObject& bone = part.bone->object();
        const RagdollBoneData& body = *part.body;
        // A body already on the bone keeps its own mass, damping and collision mode; the values
        // below go to a new one alone. Colliders and joints are treated the same way.
        Rigidbody* rigidbody = bone.Get<Rigidbody>();
        if (!rigidbody) {
            rigidbody = &bone.Add<Rigidbody>();
            // Made kinematic at once, before any step can let it fall.
            rigidbody->SetIsKinematic(true);
            rigidbody->SetMass(body.mass);
            rigidbody->SetDrag(drag_);
            rigidbody->SetAngularDrag(angularDrag_);
            // Flung bones go through thin walls without it.
            rigidbody->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        }
        // Stored before the joint is made, because children later in the list read this entry as
        // their connected body.
        part.rigidbody = rigidbody;
        Collider* collider = bone.Get<Collider>();
        if (!collider) {
            switch (body.shape) {
                case RagdollShape::Capsule: {
                    auto& capsule = bone.Add<CapsuleCollider>();
                    capsule.SetRadius(body.radius);
                    capsule.SetHeight(body.height);
                    capsule.SetDirection(static_cast<CapsuleCollider::Direction>(body.direction));
                    collider = &capsule;
                    break;
                }
                case RagdollShape::Box: {
                    auto& box = bone.Add<BoxCollider>();
                    box.SetSize(body.size);
                    collider = &box;
                    break;
                }
                case RagdollShape::Sphere: {
                    auto& sphere = bone.Add<SphereCollider>();
                    sphere.SetRadius(body.radius);
                    collider = &sphere;
                    break;
                }
            }
            collider->SetCenter(body.center);
        }
        part.collider = collider;
        if (part.parent < 0) continue;
        CharacterJoint* joint = bone.Get<CharacterJoint>();
        if (!joint) {
            joint = &bone.Add<CharacterJoint>();
            joint->connectedBody = parts_[static_cast<std::size_t>(part.parent)].rigidbody;
            joint->anchor = glm::vec3(0);
            joint->axis = part.twistAxis;
            joint->swingAxis = part.swingAxis;
            joint->lowTwistLimit = body.twistMin;
            joint->highTwistLimit = body.twistMax;
            joint->swing1Limit = body.swing1;
            joint->swing2Limit = body.swing2;
        }
        part.joint = joint;
    }
}

// Resolve finds the bones but not the bodies, so until Build has run the references are empty and
// the loop changes nothing.
void Ragdoll::Freeze(bool frozen) {
    Resolve();
    for (const Part& part : parts_) {
        if (Rigidbody* body = part.rigidbody.get()) {
            body->SetIsKinematic(frozen);
            body->SetDetectCollisions(!frozen);
        }
        if (Collider* collider = part.collider.get()) collider->SetEnabled(!frozen);
    }
}

// The list is gathered in a local vector and moved in at the end, so a missing bone throws with
// parts_ unchanged and resolved_ still false, and the next call searches again.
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
        // Points into the skeleton's own ragdoll list, so the skeleton must stay alive and must
        // not be compiled again while the parts are in use.
        part.body = &body.data;
        part.parent = body.parentBody;
        if (part.parent >= 0) {
            // Skeleton::Compile gives a parent body a lower index than its children, so this entry
            // exists by now. The anchor is measured in the pose the figure has when Resolve first
            // succeeds.
            const Transform& above = parts[static_cast<std::size_t>(part.parent)].bone.Follow();
            part.connectedAnchor = above.InverseTransformPoint(at->position());
        }
        // A zero axis cannot be normalised, so it falls back to x.
        part.twistAxis =
            glm::length(body.data.twistAxis) > 0 ? glm::normalize(body.data.twistAxis) : glm::vec3(1, 0, 0);
        // Any axis across the twist will do for the swing; this one keeps the swing limits readable.
        const glm::vec3 helper = std::abs(part.twistAxis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        // The double cross product leaves the part of helper at right angles to the twist: twist x
        // with helper y gives z, then y. Twist y fails the 0.9 test and takes helper z, which
        // gives x, then z. A helper along the twist would make the product zero and the normalised
        // axis NaN.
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

// Asking for the state it is already in still restarts the rest timer and clears the velocities.
void Ragdoll::SetSimulated(bool simulated) {
    Resolve();
    simulated_ = simulated;
    atRest_ = false;
    slowFor_ = 0;
    // A reference that was set wins even if it yields null; the animator on this object is looked
    // up only when none was set.
    Animator* animator = animator_.WasSet() ? animator_.get() : Get<Animator>();
    if (!simulated) {
        for (const Part& part : parts_)
            if (Rigidbody* body = part.rigidbody.get()) {
                body->SetVelocity(glm::vec3(0));
                body->SetAngularVelocity(glm::vec3(0));
            }
    }
    Freeze(!simulated);
    if (simulated) {
        // The bodies start from where the animation left them, at rest.
        for (const Part& part : parts_)
            if (Rigidbody* body = part.rigidbody.get()) {
                body->SetVelocity(glm::vec3(0));
                body->SetAngularVelocity(glm::vec3(0));
            }
    }
    // Switched last, so on the way back the bodies are already frozen when the animator takes over
    // the bones.
    if (animator) animator->SetEnabled(!simulated);
}

}  // namespace tf
