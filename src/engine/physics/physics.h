#pragma once

#include "engine/core/math.h"
#include "engine/physics/layers.h"

#include <glm/glm.hpp>

#include <limits>
#include <span>
#include <vector>

namespace tf {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// Whether a query sees triggers: as `Physics::queriesHitTriggers` says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Where a ray met a collider; valid until the collider is destroyed.
struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform& transform() const;
};

/// Queries of the 3D world and its global settings. Queries see every collider where its
/// transform is now, and skip colliders that the ray or shape starts inside.
class Physics {
public:
    /// The first collider along the ray within `maxDistance`. `direction` need not be normalised.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The colliders that touch the sphere, in a stable order.
    static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, int layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// As `OverlapSphere`, into `results`; returns how many it wrote (at most its size).
    static int OverlapSphereNonAlloc(glm::vec3 center, float radius, std::span<Collider*> results,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Contacts and trigger reports between these two colliders stop (or start again).
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static glm::vec3 gravity();
    static void SetGravity(glm::vec3 gravity);
    /// Whether queries that do not say see triggers; true at start.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace tf
