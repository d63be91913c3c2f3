/*
 * Checks a skeleton's written bones and ragdoll bodies and compiles them into lists linked by
 * index. Compile puts parents ahead of children in both lists, and the other methods lean on that
 * order: RestMatrix climbs the parent indices, while BuildBones creates the objects in one forward
 * pass. Make and OnLoad both compile at once, so bad data is reported before the skeleton is used.
 */
#include "engine/animation/skeleton.h"

#include "engine/content/node.h"
#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <stdexcept>

namespace tf {

void BoneData::Describe(Type<BoneData>& type) {
    type.Field("name", &BoneData::name).Required();
    type.Field("parent", &BoneData::parent);
    type.Field("position", &BoneData::position);
    type.Field("rotation", &BoneData::rotation);
}

void RagdollBoneData::Describe(Type<RagdollBoneData>& type) {
    type.Field("bone", &RagdollBoneData::bone).Required();
    type.Field("shape", &RagdollBoneData::shape);
    type.Field("center", &RagdollBoneData::center);
    type.Field("radius", &RagdollBoneData::radius);
    type.Field("height", &RagdollBoneData::height);
    type.Field("direction", &RagdollBoneData::direction);
    type.Field("size", &RagdollBoneData::size);
    type.Field("mass", &RagdollBoneData::mass);
    type.Field("twistAxis", &RagdollBoneData::twistAxis);
    type.Field("twistMin", &RagdollBoneData::twistMin);
    type.Field("twistMax", &RagdollBoneData::twistMax);
    type.Field("swing1", &RagdollBoneData::swing1);
    type.Field("swing2", &RagdollBoneData::swing2);
}

void Skeleton::Describe(Type<Skeleton>& type) {
    type.Base<SkeletonData>();
}

void SkeletonData::Describe(Type<SkeletonData>& type) {
    type.Field("bones", &SkeletonData::bones).Required();
    type.Field("ragdoll", &SkeletonData::ragdoll);
}

namespace {

// The exception type matters: OnLoad catches std::invalid_argument and turns it into a
// ContentError that names the asset's file, while Make lets it through to the caller.
[[noreturn]] void Fail(const std::string& skeleton, const std::string& message) {
    throw std::invalid_argument(fmt::format("skeleton \"{}\": {}", skeleton, message));
}

}  // namespace

std::unique_ptr<Skeleton> Skeleton::Make(std::string name, SkeletonData data) {
    auto skeleton = std::make_unique<Skeleton>();
    skeleton->SetName(std::move(name));
    static_cast<SkeletonData&>(*skeleton) = std::move(data);
    skeleton->Compile();
    return skeleton;
}

void Skeleton::OnLoad() {
    try {
        Compile();
    } catch (const std::invalid_argument& error) {
        throw ContentError({std::make_shared<const std::string>(path() + ".yaml")}, error.what());
    }
}

// Const because it fills the compiled members on demand. The work is done in a local Building and
// moved over at the end, so a fault leaves the earlier compiled lists as they were.
void Skeleton::Compile() const {
    const std::string& name = this->name();
    const SkeletonData& data = *this;
    struct Building {
        std::vector<Bone> bones;
        std::vector<RagdollBone> ragdoll;
        int Find(std::string_view bone) const {
            for (std::size_t i = 0; i < bones.size(); ++i)
                if (bones[i].name == bone) return static_cast<int>(i);
            return -1;
        }
    } building;
    if (data.bones.empty()) Fail(name, "has no bones");
    for (const BoneData& bone : data.bones) {
        if (bone.name.empty()) Fail(name, "a bone has no name");
        // Parents, ragdoll bodies and Find look bones up by name, so a second bone of the same
        // name could never be reached.
        if (building.Find(bone.name) >= 0) Fail(name, fmt::format("two bones are named \"{}\"", bone.name));
        Bone compiled{bone.name, -1, bone.position, bone.rotation};
        if (bone.parent.empty()) {
            if (!building.bones.empty())
                Fail(name, fmt::format("\"{}\" has no parent, but only the first bone may be the root", bone.name));
        } else {
            // Find sees just the bones added so far, so a parent has a lower index than its child.
            // A bone that names itself or a later bone fails here, which also rules out cycles and
            // lets the upward walks end.
            compiled.parent = building.Find(bone.parent);
            if (compiled.parent < 0)
                Fail(name, fmt::format("the parent of \"{}\", \"{}\", is not a bone listed before it", bone.name,
                                       bone.parent));
        }
        if (building.bones.empty() && compiled.parent >= 0) Fail(name, "the first bone must be the root");
        building.bones.push_back(std::move(compiled));
    }

    for (const RagdollBoneData& body : data.ragdoll) {
        // The parent body stays -1 until the bodies are sorted, since sorting would change the
        // indices.
        RagdollBone compiled{body, building.Find(body.bone), -1};
        if (compiled.bone < 0) Fail(name, fmt::format("the ragdoll names \"{}\", which is not a bone", body.bone));
        for (const RagdollBone& other : building.ragdoll)
            if (other.bone == compiled.bone) Fail(name, fmt::format("\"{}\" has two ragdoll bodies", body.bone));
        if (body.mass <= 0) Fail(name, fmt::format("the body of \"{}\" needs a positive mass", body.bone));
        building.ragdoll.push_back(std::move(compiled));
    }
    // Bodies follow bone order, so each one's jointed parent, the nearest body above it, comes first.
    std::stable_sort(building.ragdoll.begin(), building.ragdoll.end(),
                     [](const RagdollBone& a, const RagdollBone& b) { return a.bone < b.bone; });
    // Climbs from the body's bone until an ancestor with a body turns up. With bones hips 0, spine
    // 1, chest 2 and bodies on hips and chest, the chest body passes the spine and gets parent
    // body 0. Searching the entries before i is enough, because an ancestor's bone index is lower
    // and its body therefore sorts earlier.
    for (std::size_t i = 0; i < building.ragdoll.size(); ++i) {
        RagdollBone& body = building.ragdoll[i];
        for (int above = building.bones[body.bone].parent; above >= 0 && body.parentBody < 0;
             above = building.bones[above].parent)
            for (std::size_t j = 0; j < i; ++j)
                if (building.ragdoll[j].bone == above) body.parentBody = static_cast<int>(j);
        // Two bodies on separate limbs with none on a shared ancestor are refused here, so a
        // ragdoll has a single root body, at index 0.
        if (i > 0 && body.parentBody < 0)
            Fail(name, fmt::format("the body of \"{}\" has no body above it; the first body must hold up the rest",
                                   body.data.bone));
    }
    bones_ = std::move(building.bones);
    ragdoll_ = std::move(building.ragdoll);
    compiled_ = true;
}

// A linear search by exact name; -1 means there is no such bone.
int Skeleton::Find(std::string_view bone) const {
    const std::vector<Bone>& all = bones();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == bone) return static_cast<int>(i);
    return -1;
}

// Multiplies each ancestor's matrix on the left, up to and including the root. With no rotations,
// a root at (0, 1, 0) and a child at (0, 0.5, 0) put the child at (0, 1.5, 0). A negative index
// gives the identity; the upper end is the caller's to respect.
glm::mat4 Skeleton::RestMatrix(int bone) const {
    Compiled();
    glm::mat4 matrix(1);
    for (int at = bone; at >= 0; at = bones_[at].parent) {
        const glm::mat4 local = glm::translate(glm::mat4(1), bones_[at].position) * glm::mat4_cast(bones_[at].rotation);
        matrix = local * matrix;
    }
    return matrix;
}

Transform& Skeleton::BuildBones(Transform& parent) const {
    Compiled();
    std::vector<Transform*> made;
    made.reserve(bones_.size());
    for (const Bone& bone : bones_) {
        // made runs parallel to bones_, so a parent's index finds its transform, which was created
        // earlier in this loop. The root goes under the given parent.
        Transform& under = bone.parent < 0 ? parent : *made[bone.parent];
        SceneObject& object = SceneObject::Create(bone.name, under);
        object.transform().SetLocalPosition(bone.position);
        object.transform().SetLocalRotation(bone.rotation);
        made.push_back(&object.transform());
    }
    // There is a first entry because Compile refuses a skeleton without bones. Bones already under
    // the parent are not looked for, so a second call builds a second set.
    return *made.front();
}

}  // namespace tf
