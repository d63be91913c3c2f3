#pragma once

#include "engine/core/type.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace tf {

/// One bone of an aim chain and how much of the remaining turn it takes (0 to 1).
struct AimBone {
    static void Describe(Type<AimBone>& type);

    Ref<Transform> bone;
    float weight = 1;
};

/// Turns a chain of bones (spine to hand, in that order) after the animation so that an aimed
/// transform, such as the weapon in hand, points its `axis` at a target. It turns at most
/// `maxAngle` degrees away from where the animation pointed, and `weight` blends it in.
class AimIK : public Component {
public:
    static void Describe(Type<AimIK>& type);

    Transform* target() const { return target_.get(); }
    void SetTarget(Transform* target) { target_ = target; }
    /// What must point at the target; nullptr switches the aim off.
    Transform* aimTransform() const { return aimTransform_.get(); }
    void SetAimTransform(Transform* aimed) { aimTransform_ = aimed; }
    float weight() const { return weight_; }
    void SetWeight(float weight) { weight_ = weight; }
    const std::vector<AimBone>& bones() const { return bones_; }
    void SetBones(std::vector<AimBone> bones) { bones_ = std::move(bones); }

    /// Bends the chain; the aim step calls it after the animation.
    void Solve();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Restore();

    Ref<Transform> target_;
    Ref<Transform> aimTransform_;
    glm::vec3 axis_{0, 0, 1};  // in the aimed transform's own space
    float weight_ = 1;
    float maxAngle_ = 180;  // degrees
    int iterations_ = 4;
    std::vector<AimBone> bones_;

    // What the last solve changed, so that a bone no animation writes again goes back to its own
    // turn instead of keeping the bend.
    struct Bent {
        Ref<Transform> bone;
        glm::quat before;
        glm::quat after;
    };
    std::vector<Bent> bent_;
};

}  // namespace tf
