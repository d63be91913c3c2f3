#pragma once

#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace tf {

class Collider;
class Collider2D;

namespace detail {

struct ShapeRecord;
struct BodyRecord;
class PhysicsWorld;

enum class ShapeKind { Box, Sphere, Capsule, Box2D, Circle };

/// A shape as its component declares it, in the space of its object.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0};
    glm::vec3 size{1};
    float radius = 0.5f;
    float height = 2;
    int axis = 1;  // the long axis of a capsule: 0 x, 1 y, 2 z
};

/// What 3D and 2D colliders share: the trigger flag and the link to their physics world.
class ColliderBase : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    virtual ShapeDesc Desc() const = 0;
    virtual bool is2D() const = 0;
    ShapeRecord* record() const { return record_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// The shape's size changed: rebuild it at the next synchronisation.
    void ShapeChanged();

    bool isTrigger_ = false;

private:
    friend class PhysicsWorld;
    ShapeRecord* record_ = nullptr;
};

/// What 3D and 2D bodies share, as the physics world reads it.
class BodyBase : public Component {
public:
    virtual bool is2D() const = 0;
    BodyRecord* record() const { return record_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// A setting that Bullet holds changed (mass, kinematic, gravity, constraints...).
    void SettingsChanged();

private:
    friend class PhysicsWorld;
    BodyRecord* record_ = nullptr;
};

}  // namespace detail
}  // namespace tf
