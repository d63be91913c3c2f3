#pragma once

#include "engine/physics/layers.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <string>

namespace tf {

class CollisionTrigger;
class SceneObject;

/// Raises `onEnter`, `onStay` and `onExit` as contacts and overlaps of its object begin, go on and
/// end, for every other object that passes the filter of layers, name and component class. The
/// trigger carries the other object and a normal: the contact's impulse, or for an overlap the
/// offset from this object to the other.
class TriggerOnCollision : public Component {
public:
    enum class PhysicsType { Collision2D = 0, Trigger2D = 1, Collision3D = 2, Trigger3D = 3, None = 4 };

    static void Describe(Type<TriggerOnCollision>& type);

    /// Whether `other` passes the layer, name and component filters.
    bool Passes(const SceneObject& other) const;

    LayerMask collisionLayer{kAllLayers};
    std::string lookForName;       // empty: any name; otherwise exactly this one
    std::string lookForComponent;  // empty: any; otherwise a registered class the object must carry
    Ref<CollisionTrigger> onEnter;
    Ref<CollisionTrigger> onExit;
    Ref<CollisionTrigger> onStay;
    /// What its own collider is, found at start; for display only, since every reported contact is
    /// handled whatever it says.
    PhysicsType physicsType = PhysicsType::None;

protected:
    void OnStart() override;

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionStay2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void Handle(const Ref<CollisionTrigger>& trigger, SceneObject& other, glm::vec3 normal);
    void HandleOverlap(const Ref<CollisionTrigger>& trigger, SceneObject& other);
    void Handle2D(const Ref<CollisionTrigger>& trigger, const Collision2D& collision);
};

}  // namespace tf
