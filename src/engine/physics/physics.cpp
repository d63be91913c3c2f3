/*
 * Fronts the 3D world with static queries and settings. Each call looks up the current world or
 * service anew; without one, queries come back empty, world and service setters do nothing, and
 * their getters return defaults. A query settles the trigger option into a plain bool, lets the
 * world fill internal hit records and turns the owners of the shapes found back into `Collider`
 * pointers. Layer pairs are kept apart from this, in `Layers`, and need no world.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace tf {
namespace {

// The global setting is read for `UseGlobal` alone, and counts as true while there is no service.
bool HitsTriggers(QueryTriggerInteraction triggers) {
    if (triggers == QueryTriggerInteraction::Ignore) return false;
    if (triggers == QueryTriggerInteraction::Collide) return true;
    const detail::PhysicsService* service = detail::PhysicsService::Current();
    return !service || service->queriesHitTriggers;
}

RaycastHit ToHit(const detail::QueryHit& found) {
    RaycastHit hit;
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.distance;
    // The cast relies on this world holding 3D shapes only: a collider joins the world that its
    // `is2D()` names.
    hit.collider = static_cast<Collider*>(found.shape->owner);
    return hit;
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
// Needs a hit that has a collider, unlike `rigidbody`, which answers null without one.
Transform& RaycastHit::transform() const {
    return collider->transform();
}

SceneObject& Collision::gameObject() const {
    return collider->object();
}
Transform& Collision::transform() const {
    return collider->transform();
}
SceneObject& Collision2D::gameObject() const {
    return collider->object();
}
Transform& Collision2D::transform() const {
    return gameObject().transform();
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    detail::PhysicsWorld* world = detail::WorldFor(false);
    detail::QueryHit found;
    if (!world || !world->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), found))
        return false;
    // Written on success only, so a miss leaves the caller's `hit` as it was.
    hit = ToHit(found);
    return true;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    detail::PhysicsWorld* world = detail::WorldFor(false);
    detail::QueryHit found;
    return world && world->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), found);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    detail::PhysicsWorld* world = detail::WorldFor(false);
    if (!world) return hits;
    std::vector<detail::QueryHit> found;
    world->RaycastAll(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), found);
    hits.reserve(found.size());
    // The world has already sorted by distance, and the copy keeps that order.
    for (const detail::QueryHit& each : found) hits.push_back(ToHit(each));
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> colliders;
    detail::PhysicsWorld* world = detail::WorldFor(false);
    if (!world) return colliders;
    std::vector<detail::ShapeRecord*> found;
    world->OverlapSphere(center, radius, layerMask, HitsTriggers(triggers), found);
    for (detail::ShapeRecord* shape : found) colliders.push_back(static_cast<Collider*>(shape->owner));
    return colliders;
}

// When `results` is too small the rest is dropped. The world sorts by shape id, so the ones kept
// were added earliest, not the nearest: 5 found with room for 3 returns 3.
int Physics::OverlapSphereNonAlloc(glm::vec3 center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    detail::PhysicsWorld* world = detail::WorldFor(false);
    if (!world) return 0;
    // Reused between calls, so that a query each step allocates nothing once it has grown.
    static thread_local std::vector<detail::ShapeRecord*> found;
    // The world empties `found` before filling it, so nothing from the last call remains.
    world->OverlapSphere(center, radius, layerMask, HitsTriggers(triggers), found);
    const std::size_t count = std::min(found.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) results[i] = static_cast<Collider*>(found[i]->owner);
    return static_cast<int>(count);
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (detail::PhysicsWorld* world = detail::WorldFor(false)) world->SetIgnored(a, b, ignore);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The table stores which layers do collide, hence the negation here and in the getter.
    Layers::SetCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !Layers::Collide(layerA, layerB);
}

glm::vec3 Physics::gravity() {
    const detail::PhysicsWorld* world = detail::WorldFor(false);
    // The fallback equals the gravity a new world starts with.
    return world ? world->gravity() : glm::vec3(0, -9.81f, 0);
}

void Physics::SetGravity(glm::vec3 gravity) {
    if (detail::PhysicsWorld* world = detail::WorldFor(false)) world->SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    const detail::PhysicsService* service = detail::PhysicsService::Current();
    return !service || service->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (detail::PhysicsService* service = detail::PhysicsService::Current()) service->queriesHitTriggers = hit;
}

}  // namespace tf
