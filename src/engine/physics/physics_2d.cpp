/*
 * Implements the flat colliders, the flat body and the ray queries of the 2D world. The component
 * fields hold the lasting settings: a setter stores its value and then tells the world, which
 * rebuilds the Bullet side from the fields. Velocities and forces have no field and go straight to
 * the live Bullet body, so they work only while the component has a record. Vectors enter the 3D
 * engine with z = 0, and angular speeds are converted between degrees and radians on the way.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/codec.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

#include <cmath>

namespace tf {
namespace {

// Degrees per radian: multiplied on the way out of Bullet, divided on the way in.
constexpr float kDegrees = 57.29578f;

RaycastHit2D ToHit(const detail::QueryHit& found, float distance) {
    RaycastHit2D hit;
    hit.point = hit.centroid = glm::vec2(found.point);
    hit.normal = glm::vec2(found.normal);
    hit.distance = found.distance;
    // A hit at 2.5 on a ray of length 10 gives 0.25; an infinite length would make the quotient
    // meaningless, so it gives 0.
    hit.fraction = std::isfinite(distance) && distance > 0 ? found.distance / distance : 0;
    hit.collider = static_cast<Collider2D*>(found.shape->owner);
    return hit;
}

}  // namespace

void Collider2D::Describe(Type<Collider2D>& type) {
    type.Field("isTrigger", &Collider2D::isTrigger_);
    type.Field("offset", &Collider2D::offset_);
}

void Collider2D::SetOffset(glm::vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

// The body the world has attached the shape to comes first. Without one, as when the collider is
// disabled and has no record, the search climbs from the collider's own object to the first
// enabled body.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (detail::ShapeRecord* shape = record(); shape && shape->body && shape->body->owner)
        return static_cast<Rigidbody2D*>(shape->body->owner);
    for (const SceneObject* at = &object(); at; at = at->parentObject())
        if (Rigidbody2D* body = at->Get<Rigidbody2D>(); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void BoxCollider2D::Describe(Type<BoxCollider2D>& type) {
    type.Base<Collider2D>();
    type.Field("size", &BoxCollider2D::size_);
}
detail::ShapeDesc BoxCollider2D::Desc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeKind::Box2D;
    desc.center = glm::vec3(offset_, 0);
    // The z size has no effect on the simulated box, because the world gives flat boxes a fixed
    // depth.
    desc.size = glm::vec3(size_, 1);
    return desc;
}
void BoxCollider2D::SetSize(glm::vec2 size) {
    size_ = size;
    ShapeChanged();
}

void CircleCollider2D::Describe(Type<CircleCollider2D>& type) {
    type.Base<Collider2D>();
    type.Field("radius", &CircleCollider2D::radius_);
}
detail::ShapeDesc CircleCollider2D::Desc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeKind::Circle;
    desc.center = glm::vec3(offset_, 0);
    desc.radius = radius_;
    return desc;
}
void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void Rigidbody2D::Describe(Type<Rigidbody2D>& type) {
    type.Field("bodyType", &Rigidbody2D::bodyType_);
    type.Field("mass", &Rigidbody2D::mass_);
    type.Field("gravityScale", &Rigidbody2D::gravityScale_);
    type.Field("drag", &Rigidbody2D::drag_);
    type.Field("angularDrag", &Rigidbody2D::angularDrag_);
    type.Field("freezeRotation", &Rigidbody2D::freezeRotation_);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Setting the same type again must not cost a rebuild of the body.
    if (type == bodyType_) return;
    bodyType_ = type;
    SettingsChanged();
}
void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    SettingsChanged();
}
void Rigidbody2D::SetGravityScale(float scale) {
    // The scaled gravity is stored in the Bullet body during the rebuild, so the field alone would
    // change nothing.
    gravityScale_ = scale;
    SettingsChanged();
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    SettingsChanged();
}

glm::vec2 Rigidbody2D::velocity() const {
    const detail::BodyRecord* body = record();
    if (!body) return glm::vec2(0);
    const btVector3& v = body->body->getLinearVelocity();
    return {v.x(), v.y()};
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    detail::BodyRecord* body = record();
    // Kinematic and static bodies ignore the call; so does a body without a record, and the value
    // is not kept for later.
    if (!body || !body->isDynamic) return;
    body->body->setLinearVelocity({velocity.x, velocity.y, 0});
    // Bullet does not wake a sleeping body when its velocity is set, so without this it would stay
    // where it is.
    body->body->activate(true);
}

float Rigidbody2D::angularVelocity() const {
    const detail::BodyRecord* body = record();
    return body ? body->body->getAngularVelocity().z() * kDegrees : 0;
}

void Rigidbody2D::SetAngularVelocity(float degrees) {
    detail::BodyRecord* body = record();
    if (!body || !body->isDynamic) return;
    // 180 degrees per second becomes about 3.14 radians per second about z.
    body->body->setAngularVelocity({0, 0, degrees / kDegrees});
    body->body->activate(true);
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    detail::BodyRecord* body = record();
    if (!body || !body->isDynamic) return;
    // Bullet sums forces and applies them over the next step, while an impulse changes the
    // velocity at once. On a mass of 2, a vector of length 10 adds 0.1 over a step of 0.02 s as a
    // force, and 5 as an impulse.
    if (mode == ForceMode2D::Force)
        body->body->applyCentralForce({force.x, force.y, 0});
    else
        body->body->applyCentralImpulse({force.x, force.y, 0});
    body->body->activate(true);
}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
// A pointer, not a reference, because a miss is returned as a hit without a collider.
Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    detail::PhysicsWorld* world = detail::WorldFor(true);
    detail::QueryHit found;
    // Flat queries have no trigger option of their own and follow the global 3D setting.
    const bool triggers = Physics::queriesHitTriggers();
    if (!world || !world->Raycast(glm::vec3(origin, 0), glm::vec3(direction, 0), distance, layerMask, triggers, found))
        return {};
    return ToHit(found, distance);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    detail::PhysicsWorld* world = detail::WorldFor(true);
    if (!world) return hits;
    std::vector<detail::QueryHit> found;
    world->RaycastAll(glm::vec3(origin, 0), glm::vec3(direction, 0), distance, layerMask, Physics::queriesHitTriggers(),
                      found);
    // The ray's length goes along so that each hit can work out its own fraction.
    for (const detail::QueryHit& each : found) hits.push_back(ToHit(each, distance));
    return hits;
}

void Physics2D::IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    if (detail::PhysicsWorld* world = detail::WorldFor(true)) world->SetIgnored(a, b, ignore);
}

glm::vec2 Physics2D::gravity() {
    const detail::PhysicsWorld* world = detail::WorldFor(true);
    return world ? glm::vec2(world->gravity()) : glm::vec2(0, -9.81f);
}

void Physics2D::SetGravity(glm::vec2 gravity) {
    if (detail::PhysicsWorld* world = detail::WorldFor(true)) world->SetGravity(glm::vec3(gravity, 0));
}

}  // namespace tf
