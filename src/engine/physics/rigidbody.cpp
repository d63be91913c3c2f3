/*
 * Keeps a body's settings, velocities and forces in step with its Bullet body, and works out the
 * pose to draw it at. Setters store their value and then call SettingsChanged. The motion methods
 * look up the body record first: velocities fall back to pending fields while there is none, but
 * forces are dropped. The constraints codec turns names in scene data into flags.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace tf {
namespace {

btVector3 Bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Both the name lookup and the error text read this table, so a new row is accepted and listed at
// once.
const std::pair<const char*, RigidbodyConstraints> kConstraintNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

// Matches the exact spelling, case included. Nothing is returned after Fail, so Fail must not come
// back to its caller.
RigidbodyConstraints ConstraintNamed(const Node& node, const std::string& expected) {
    node.Expect(Node::Kind::Scalar, expected);
    for (const auto& [name, value] : kConstraintNames)
        if (node.Text() == name) return value;
    node.Fail("expected " + expected);
}

}  // namespace

std::string Codec<RigidbodyConstraints>::Expected() const {
    std::string names;
    for (const auto& [name, value] : kConstraintNames) names += (names.empty() ? "" : ", ") + std::string(name);
    return "one or a list of " + names;
}

// A single name replaces the value. A list starts from None and ORs its items, so FreezePositionX
// with FreezeRotationZ sets both flags, and an empty list clears them all.
void Codec<RigidbodyConstraints>::Load(void* value, const Node& node, LoadContext&) const {
    auto& constraints = *static_cast<RigidbodyConstraints*>(value);
    if (!node.IsSequence()) {
        constraints = ConstraintNamed(node, Expected());
        return;
    }
    constraints = RigidbodyConstraints::None;
    for (const Node& item : node.items()) constraints = constraints | ConstraintNamed(item, Expected());
}

void Rigidbody::Describe(Type<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass_);
    type.Field("drag", &Rigidbody::drag_);
    type.Field("angularDrag", &Rigidbody::angularDrag_);
    type.Field("useGravity", &Rigidbody::useGravity_);
    type.Field("isKinematic", &Rigidbody::isKinematic_);
    type.Field("detectCollisions", &Rigidbody::detectCollisions_);
    type.Field("constraints", &Rigidbody::constraints_);
    type.Field("interpolation", &Rigidbody::interpolation_);
    type.Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode_);
}

// The value is stored without a range check, and SettingsChanged runs even when the mass is the
// same, unlike the bool setters below, which return early.
void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    SettingsChanged();
}
void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    SettingsChanged();
}
void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    SettingsChanged();
}
void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    SettingsChanged();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    SettingsChanged();
}
void Rigidbody::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    SettingsChanged();
}
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    SettingsChanged();
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetectionMode_ = mode;
    SettingsChanged();
}

// Before a record exists this reads back what SetVelocity stored, so callers see a consistent
// value either way.
glm::vec3 Rigidbody::velocity() const {
    const detail::BodyRecord* body = record();
    return body ? Glm(body->body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (isKinematic_) return;
    detail::BodyRecord* body = record();
    if (!body) {
        pendingVelocity_ = velocity;
        return;
    }
    body->body->setLinearVelocity(Bt(velocity));
    // A sleeping body would not move with its new velocity, so it is woken. A zero velocity leaves
    // it asleep.
    if (glm::dot(velocity, velocity) > 0) body->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    const detail::BodyRecord* body = record();
    return body ? Glm(body->body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    if (isKinematic_) return;
    detail::BodyRecord* body = record();
    if (!body) {
        pendingAngularVelocity_ = velocity;
        return;
    }
    body->body->setAngularVelocity(Bt(velocity));
    if (glm::dot(velocity, velocity) > 0) body->body->activate(true);
}

// Read from the transform, not from Bullet, whose body position is the centre of mass.
glm::vec3 Rigidbody::position() const {
    return transform().position();
}
glm::quat Rigidbody::rotation() const {
    return transform().rotation();
}

// Force and Acceleration add up in Bullet until the next step, while Impulse and VelocityChange
// alter the velocity at once. Without a dynamic body the call does nothing and is not queued.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    detail::BodyRecord* body = record();
    if (!body || !body->isDynamic) return;
    btRigidBody& rigid = *body->body;
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(Bt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying first cancels it: with mass 2, an
            // acceleration of 3 becomes a force of 6.
            rigid.applyCentralForce(Bt(force * mass_));
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(Bt(force));
            break;
        case ForceMode::VelocityChange:
            rigid.setLinearVelocity(rigid.getLinearVelocity() + Bt(force));
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
    detail::BodyRecord* body = record();
    if (!body || !body->isDynamic) return;
    btRigidBody& rigid = *body->body;
    // Bullet wants the offset from the centre of mass in world axes. A force (3,0,0) at offset
    // (0,2,0) gives a torque of (0,0,-6).
    const btVector3 lever = Bt(position) - rigid.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            rigid.applyForce(Bt(force), lever);
            break;
        case ForceMode::Acceleration:
            rigid.applyForce(Bt(force * mass_), lever);
            break;
        case ForceMode::Impulse:
            rigid.applyImpulse(Bt(force), lever);
            break;
        case ForceMode::VelocityChange:
            // Goes through an impulse, since setting the linear velocity directly would lose the
            // spin caused by the offset.
            rigid.applyImpulse(Bt(force * mass_), lever);
            break;
    }
    rigid.activate(true);
}

Pose Rigidbody::RenderPose() const {
    const detail::BodyRecord* body = record();
    if (!body || interpolation_ == RigidbodyInterpolation::None || !body->isDynamic)
        return Pose{transform().position(), transform().rotation()};
    const detail::PhysicsWorld* world = detail::WorldFor(false);
    // Without a world, a full step is assumed, which makes t 1 and picks the current pose.
    const double since = world ? Time::time() - world->lastStepTime() : Time::kFixedDeltaTime;
    // Drawing trails the simulation by up to one step: half a step after the last one, t is 0.5,
    // midway between the two poses. The clamp holds the current pose when a step is late, rather
    // than extrapolating.
    const float t = std::clamp(static_cast<float>(since / Time::kFixedDeltaTime), 0.0f, 1.0f);
    return Pose{glm::mix(body->previous.position, body->current.position, t),
                glm::slerp(body->previous.rotation, body->current.rotation, t)};
}

}  // namespace tf
