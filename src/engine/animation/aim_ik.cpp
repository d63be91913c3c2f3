/*
 * Bends a bone chain so that one axis of an aimed transform points at a target. Solve undoes its
 * previous bend, notes each bone's local rotation, turns the bones in world space over several
 * rounds, then blends the outcome by the overall weight. The record in bent_ links one solve to
 * the next and lets OnDisable take the bend off.
 */
#include "engine/animation/aim_ik.h"

#include "engine/animation/animation_system.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"

namespace tf {

void AimBone::Describe(Type<AimBone>& type) {
    type.Field("bone", &AimBone::bone).Required();
    type.Field("weight", &AimBone::weight);
}

void AimIK::Describe(Type<AimIK>& type) {
    type.Field("target", &AimIK::target_);
    type.Field("aimTransform", &AimIK::aimTransform_);
    type.Field("axis", &AimIK::axis_);
    type.Field("weight", &AimIK::weight_);
    type.Field("maxAngle", &AimIK::maxAngle_);
    type.Field("iterations", &AimIK::iterations_);
    type.Field("bones", &AimIK::bones_);
}

void AimIK::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Add(*this);
}

void AimIK::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(*this);
    Restore();
}

void AimIK::Restore() {
    // A rotation that differs from `after` was written by something else since the solve, so it
    // stays; putting `before` back would overwrite a fresh pose.
    for (const Bent& bent : bent_)
        if (Transform* bone = bent.bone.get(); bone && bone->localRotation() == bent.after)
            bone->SetLocalRotation(bent.before);
    bent_.clear();
}

void AimIK::Solve() {
    Restore();
    Transform* aimed = aimTransform_.get();
    Transform* target = target_.get();
    const float weight = std::clamp(weight_, 0.0f, 1.0f);
    if (!aimed || !target || bones_.empty() || weight <= 0) return;

    const glm::vec3 axis = glm::length(axis_) > kEpsilon ? glm::normalize(axis_) : glm::vec3(0, 0, 1);
    if (glm::length(target->position() - aimed->position()) < kEpsilon) return;
    // Taken before the bones turn, so maxAngle limits the total bend instead of starting anew each
    // round.
    const glm::vec3 animated = glm::normalize(aimed->rotation() * axis);
    const float maxAngle = std::max(maxAngle_, 0.0f);
    // The way to point from where the aimed transform is now: at the target, unless that is further
    // than the clamp from where the animation pointed.
    auto wanted = [&]() -> glm::vec3 {
        const glm::vec3 toTarget = target->position() - aimed->position();
        if (glm::length(toTarget) < kEpsilon) return animated;
        const glm::vec3 direction = glm::normalize(toTarget);
        const float angle = Angle(animated, direction);
        if (angle <= maxAngle) return direction;
        // With the target 120 degrees off and a maxAngle of 90, the slerp takes 90 / 120 = 0.75 of
        // the turn.
        return glm::slerp(glm::quat(1, 0, 0, 0), FromToRotation(animated, direction), maxAngle / angle) * animated;
    };

    for (const AimBone& link : bones_)
        if (Transform* bone = link.bone.get()) bent_.push_back({bone, bone->localRotation(), bone->localRotation()});

    // Each bone takes its share of what is left; a few rounds settle the chain on the goal.
    for (int round = 0; round < std::max(iterations_, 1); ++round) {
        for (const AimBone& link : bones_) {
            Transform* bone = link.bone.get();
            if (!bone) continue;
            // Read again for each bone, because the previous bone's turn may have moved the aimed
            // transform.
            const glm::vec3 pointing = glm::normalize(aimed->rotation() * axis);
            const glm::quat turn = FromToRotation(pointing, wanted());
            const glm::quat share = glm::slerp(glm::quat(1, 0, 0, 0), turn, std::clamp(link.weight, 0.0f, 1.0f));
            bone->SetRotation(glm::normalize(share * bone->rotation()));
        }
    }

    for (Bent& bent : bent_) {
        Transform& bone = bent.bone.Follow();
        if (weight < 1) bone.SetLocalRotation(glm::normalize(glm::slerp(bent.before, bone.localRotation(), weight)));
        // Read back from the bone, since Restore compares for exact equality with what the bone
        // holds.
        bent.after = bone.localRotation();
    }
}

}  // namespace tf
