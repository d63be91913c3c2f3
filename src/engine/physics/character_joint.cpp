/*
 * Publishes the joint's settings as named fields and ties its place in the physics world to the
 * component's state: enabling adds the joint, disabling removes it.
 */
#include "engine/physics/character_joint.h"

#include "engine/core/codec.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace tf {

void CharacterJoint::Describe(Type<CharacterJoint>& type) {
    type.Field("connectedBody", &CharacterJoint::connectedBody);
    type.Field("anchor", &CharacterJoint::anchor);
    type.Field("axis", &CharacterJoint::axis);
    type.Field("swingAxis", &CharacterJoint::swingAxis);
    type.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit);
    type.Field("highTwistLimit", &CharacterJoint::highTwistLimit);
    type.Field("swing1Limit", &CharacterJoint::swing1Limit);
    type.Field("swing2Limit", &CharacterJoint::swing2Limit);
    type.Field("enableCollision", &CharacterJoint::enableCollision);
}

void CharacterJoint::OnEnable() {
    // If WorldFor gives no world, the joint is not added, and this class does not try again until
    // the next enable.
    if (detail::PhysicsWorld* world = detail::WorldFor(false)) world->AddJoint(*this);
}

void CharacterJoint::OnDisable() {
    // The null check lets a joint be disabled when no world exists to remove it from.
    if (detail::PhysicsWorld* world = detail::WorldFor(false)) world->RemoveJoint(*this);
}

}  // namespace tf
