#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <span>

namespace tf {

class Collider;
class Rigidbody;
class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

/// One point where two 3D colliders touch, as the receiving side sees it.
struct ContactPoint {
    glm::vec3 point{0};
    glm::vec3 normal{0};   // out of the other collider, toward this one
    float separation = 0;  // negative while they overlap
    float impulse = 0;     // along the normal, in the last step
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A contact between two 3D colliders as one of them is told of it; valid during the call only.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    /// Velocity of this side minus the other's, before the step that made the contact.
    glm::vec3 relativeVelocity{0};
    /// The total impulse of the step on this side.
    glm::vec3 impulse{0};
    std::span<const ContactPoint> contacts;  // empty on exit

    std::size_t contactCount() const { return contacts.size(); }
    const ContactPoint& GetContact(std::size_t index) const { return contacts[index]; }
    SceneObject& gameObject() const;
    Transform& transform() const;
};

/// One point where two 2D colliders touch, as the receiving side sees it.
struct ContactPoint2D {
    glm::vec2 point{0};
    glm::vec2 normal{0};  // out of the other collider, toward this one
    float separation = 0;
    float normalImpulse = 0;
    Collider2D* collider = nullptr;  // this side
    Collider2D* otherCollider = nullptr;
};

/// A contact between two 2D colliders as one of them is told of it; valid during the call only.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any
    glm::vec2 relativeVelocity{0};
    std::span<const ContactPoint2D> contacts;  // empty on exit

    std::size_t contactCount() const { return contacts.size(); }
    const ContactPoint2D& GetContact(std::size_t index) const { return contacts[index]; }
    SceneObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace tf
