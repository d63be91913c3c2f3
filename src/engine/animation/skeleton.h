#pragma once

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

/// A bone hierarchy shared by all figures that use it, with its rest pose and its ragdoll.
class Skeleton : public Object {
public:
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

    /// Checks and compiles `data`; throws std::invalid_argument naming the skeleton and the fault.
    static std::unique_ptr<Skeleton> Build(std::string name, const SkeletonData& data);

    /// Parents come before their children; bone 0 is the root.
    const std::vector<Bone>& bones() const { return bones_; }
    /// -1 when there is no bone of that name.
    int Find(std::string_view bone) const;
    /// Bodies in bone order; the first is the ragdoll's root.
    const std::vector<RagdollBone>& ragdoll() const { return ragdoll_; }

    /// Rest placement of a bone in the space of the skeleton's parent object.
    glm::mat4 RestMatrix(int bone) const;

    /// Makes one scene object per bone under `parent`, named after the bones and placed at rest;
    /// returns the root bone's transform.
    Transform& BuildBones(Transform& parent) const;

private:
    std::vector<Bone> bones_;
    std::vector<RagdollBone> ragdoll_;
};

}  // namespace tf
