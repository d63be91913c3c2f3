/*
 * Blends the world rotations of weighted sources and writes the result as the object's local
 * rotation. Enabling and disabling the component adds it to and removes it from the
 * AnimationSystem, if there is one. Apply then works in world space, converts to the parent's
 * space, and mixes in the rest rotation last.
 */
#include "engine/animation/rotation_constraint.h"

#include "engine/animation/animation_system.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"

namespace tf {

void ConstraintSource::Describe(Type<ConstraintSource>& type) {
    type.Field("sourceTransform", &ConstraintSource::sourceTransform).Required();
    type.Field("weight", &ConstraintSource::weight);
}

void RotationConstraint::Describe(Type<RotationConstraint>& type) {
    type.Field("sources", &RotationConstraint::sources_);
    type.Field("weight", &RotationConstraint::weight_);
    type.Field("constraintActive", &RotationConstraint::constraintActive_);
    type.Field("rotationAtRest", &RotationConstraint::rotationAtRest_);
    type.Field("rotationOffset", &RotationConstraint::rotationOffset_);
    type.Field("affectX", &RotationConstraint::affectX_);
    type.Field("affectY", &RotationConstraint::affectY_);
    type.Field("affectZ", &RotationConstraint::affectZ_);
}

void RotationConstraint::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Add(*this);
}

void RotationConstraint::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(*this);
}

void RotationConstraint::Apply() {
    if (!constraintActive_) return;
    glm::quat blended(1, 0, 0, 0);
    float total = 0;
    for (const ConstraintSource& source : sources_) {
        const Transform* from = source.sourceTransform.get();
        // Sources without a transform or with a weight of zero or less count for nothing, not even
        // in the total.
        if (!from || source.weight <= 0) continue;
        total += source.weight;
        glm::quat rotation = from->rotation();
        // A quaternion and its negative are the same rotation; this picks the one nearer the blend
        // so far.
        if (glm::dot(rotation, blended) < 0) rotation = -rotation;
        // A running mean: the first source counted is taken whole, since total began at 0. Weights
        // 1, 1 and 2 then slerp by 1/2 and 2/4, which leaves shares of 1/4, 1/4 and 1/2.
        blended = total == source.weight ? rotation : glm::slerp(blended, rotation, source.weight / total);
    }
    // With no usable source the transform keeps the rotation it has, not the rest rotation.
    if (total <= 0) return;

    const glm::quat world = glm::normalize(blended * Euler(rotationOffset_));
    const Transform* parent = transform().parent();
    glm::quat local = parent ? glm::inverse(parent->rotation()) * world : world;
    const glm::quat rest = Euler(rotationAtRest_);
    // The trip through Euler angles is made only when an axis is left out. With a rest of (0, 30,
    // 0), a result of (10, 80, 5) and affectY_ off, the rotation becomes (10, 30, 5).
    if (!(affectX_ && affectY_ && affectZ_)) {
        const glm::vec3 constrained = EulerAngles(local);
        const glm::vec3 resting = rotationAtRest_;
        local = Euler(affectX_ ? constrained.x : resting.x, affectY_ ? constrained.y : resting.y,
                      affectZ_ ? constrained.z : resting.z);
    }
    // Weight 0 gives the rest rotation, not the animated one; 0.25 goes a quarter of the way from
    // rest to the constrained rotation.
    const float weight = std::clamp(weight_, 0.0f, 1.0f);
    transform().SetLocalRotation(glm::normalize(weight < 1 ? glm::slerp(rest, local, weight) : local));
}

}  // namespace tf
