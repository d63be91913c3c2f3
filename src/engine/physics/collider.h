#pragma once

#include "engine/physics/shape_base.h"
#include "engine/render/bounds.h"

#include <glm/glm.hpp>

#include <array>

namespace tf {

class Rigidbody;

/// Base of the 3D shapes: a solid that bodies bounce off, or a trigger that only reports what
/// enters it. A collider moves with the nearest body among its object and its ancestors; without
/// one it stands still unless its transform is moved.
class Collider : public detail::ColliderBase {
public:
    static void Describe(Type<Collider>& type);

    bool is2D() const override { return false; }
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center);
    /// The world box around the shape where its transform is now.
    Bounds bounds() const;
    /// The body it moves with, or nullptr.
    Rigidbody* attachedRigidbody() const;

protected:
    glm::vec3 center_{0};  // in the object's space
};

class BoxCollider : public Collider {
public:
    static void Describe(Type<BoxCollider>& type);
    detail::ShapeDesc Desc() const override;
    glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 size);
    /// The eight corners of the box where its transform is now.
    std::array<glm::vec3, 8> WorldCorners() const;

private:
    glm::vec3 size_{1};
};

class SphereCollider : public Collider {
public:
    static void Describe(Type<SphereCollider>& type);
    detail::ShapeDesc Desc() const override;
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

/// A cylinder with round ends along one axis of its object.
class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };
    static void Describe(Type<CapsuleCollider>& type);
    detail::ShapeDesc Desc() const override;
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// End to end, round ends included.
    float height() const { return height_; }
    void SetHeight(float height);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

private:
    float radius_ = 0.5f;
    float height_ = 2;
    Direction direction_ = Direction::Y;
};

}  // namespace tf
