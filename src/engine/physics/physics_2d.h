#pragma once

#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_base.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class Rigidbody2D;

/// Base of the flat shapes, which live in the plane z = 0 in a world of their own.
class Collider2D : public detail::ColliderBase {
public:
    static void Describe(Type<Collider2D>& type);

    bool is2D() const override { return true; }
    glm::vec2 offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    Rigidbody2D* attachedRigidbody() const;

protected:
    glm::vec2 offset_{0};
};

class BoxCollider2D : public Collider2D {
public:
    static void Describe(Type<BoxCollider2D>& type);
    detail::ShapeDesc Desc() const override;
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 size);

private:
    glm::vec2 size_{1};
};

class CircleCollider2D : public Collider2D {
public:
    static void Describe(Type<CircleCollider2D>& type);
    detail::ShapeDesc Desc() const override;
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// How `Rigidbody2D::AddForce` treats its vector: a force over one step, or an impulse at once.
enum class ForceMode2D { Force, Impulse };

/// A flat body: it moves in x and y and turns about z.
class Rigidbody2D : public detail::BodyBase {
public:
    static void Describe(Type<Rigidbody2D>& type);

    bool is2D() const override { return true; }
    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degrees);
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);

private:
    friend class detail::PhysicsWorld;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
};

/// Where a flat ray met a collider.
struct RaycastHit2D {
    glm::vec2 centroid{0};
    glm::vec2 point{0};
    glm::vec2 normal{0};
    float distance = 0;
    float fraction = 0;  // of `distance` over the ray's length; 0 for an endless ray
    Collider2D* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

/// Queries of the flat world. Like the 3D ones, they skip colliders they start inside.
class Physics2D {
public:
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers);
    /// Every collider along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                                                int layerMask = kDefaultRaycastLayers);
    static void IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);
    static glm::vec2 gravity();
    static void SetGravity(glm::vec2 gravity);
};

}  // namespace tf
