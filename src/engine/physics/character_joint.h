#pragma once

#include "engine/core/object.h"
#include "engine/physics/shape_base.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace tf {

class Rigidbody;

namespace detail {
struct JointRecord;
}

/// Ties the body on its object to `connectedBody` (or to the world) at `anchor`: the bones of a
/// ragdoll. The joint twists about `axis` and swings within a cone; the pose that the two bodies
/// have when the joint is made is its rest pose.
class CharacterJoint : public Component {
public:
    static void Describe(Type<CharacterJoint>& type);

    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0};           // in this object's space
    glm::vec3 axis{1, 0, 0};       // twist axis, in this object's space
    glm::vec3 swingAxis{0, 1, 0};  // in this object's space
    float lowTwistLimit = -20;     // degrees
    float highTwistLimit = 70;     // degrees
    float swing1Limit = 40;        // degrees, about `swingAxis`
    float swing2Limit = 40;        // degrees, about the third axis
    bool enableCollision = false;  // let the two bodies collide with each other

private:
    friend class detail::PhysicsWorld;
    void OnEnable() override;
    void OnDisable() override;
    detail::JointRecord* record_ = nullptr;
};

}  // namespace tf
