#pragma once

#include "engine/content/asset.h"
#include "engine/core/object.h"
#include "engine/core/type.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class Transform;

/// One bone as content writes it: its place and turn at rest, in its parent's space.
struct BoneData {
    static void Describe(Type<BoneData>& type);

    std::string name;
    std::string parent;  // empty for the root bone
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

enum class RagdollShape { Capsule, Box, Sphere };
enum class Axis { X, Y, Z };

/// The body a bone gets when its figure falls as a ragdoll, and how it may swing on the body above.
/// Sizes are in the bone's own space; the joint's limits are in degrees about `twistAxis` (twist)
/// and the two axes across it (swing).
struct RagdollBoneData {
    static void Describe(Type<RagdollBoneData>& type);

    std::string bone;
    RagdollShape shape = RagdollShape::Capsule;
    glm::vec3 center{0};
    float radius = 0.08f;      // capsule and sphere
    float height = 0.3f;       // capsule, end to end
    Axis direction = Axis::Y;  // capsule
    glm::vec3 size{0.2f};      // box
    float mass = 1;            // kg
    glm::vec3 twistAxis{1, 0, 0};
    float twistMin = -20;
    float twistMax = 20;
    float swing1 = 30;
    float swing2 = 30;
};

struct SkeletonData {
    static void Describe(Type<SkeletonData>& type);

    std::vector<BoneData> bones;
    std::vector<RagdollBoneData> ragdoll;
};

/// A bone hierarchy shared by all figures that use it, with its rest pose and its ragdoll: an asset
/// (skeletons/figure.yaml holds `type: Skeleton` and the fields of SkeletonData).
class Skeleton final : public Asset, public SkeletonData {
public:
    static void Describe(Type<Skeleton>& type);

    struct Bone {
        std::string name;
        int parent = -1;
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
    };
    struct RagdollBone {
        RagdollBoneData data;
        int bone = -1;
        int parentBody = -1;  // index into ragdoll(): the nearest body above, -1 for the root body
    };

    /// A skeleton made in code (tests, tools), compiled at once; throws std::invalid_argument.
    static std::unique_ptr<Skeleton> Make(std::string name, SkeletonData data);
    /// Checks and compiles the fields; throws std::invalid_argument naming the skeleton and the
    /// fault. Loading does this; a skeleton never compiled is compiled on first use.
    void Compile() const;

    /// Parents come before their children; bone 0 is the root.
    const std::vector<Bone>& bones() const { return Compiled().bones_; }
    /// -1 when there is no bone of that name.
    int Find(std::string_view bone) const;
    /// Bodies in bone order; the first is the ragdoll's root.
    const std::vector<RagdollBone>& ragdoll() const { return Compiled().ragdoll_; }

    /// Rest placement of a bone in the space of the skeleton's parent object.
    glm::mat4 RestMatrix(int bone) const;

    /// Makes one scene object per bone under `parent`, named after the bones and placed at rest;
    /// returns the root bone's transform.
    Transform& BuildBones(Transform& parent) const;

protected:
    /// Content loaded the fields: compile now, so that the content check reports a bad skeleton.
    void OnLoad() override;

private:
    const Skeleton& Compiled() const {
        if (!compiled_) Compile();
        return *this;
    }

    mutable bool compiled_ = false;
    mutable std::vector<Bone> bones_;
    mutable std::vector<RagdollBone> ragdoll_;
};

}  // namespace tf
