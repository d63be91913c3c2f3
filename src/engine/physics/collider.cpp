/*
 * Turns collider settings into shapes and answers questions about where they are. Each concrete
 * collider packs its fields into a ShapeDesc in object space, and MakeWorldShape combines that
 * with the transform for the bounds and corner queries, which are computed afresh on each call.
 * The size, radius, height, direction and center setters store the value first and then call
 * ShapeChanged, so a Desc() call made from there sees the new value.
 */
#include "engine/physics/collider.h"

#include "engine/core/codec.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_math.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace tf {

void Collider::Describe(Type<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger_);
    type.Field("center", &Collider::center_);
}

void Collider::SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeChanged();
}

Bounds Collider::bounds() const {
    const detail::WorldShape shape = detail::MakeWorldShape(Desc(), transform().localToWorld());
    Bounds box;
    box.center = shape.center;
    switch (shape.kind) {
        case detail::ShapeKind::Box:
        case detail::ShapeKind::Box2D:
            // Each axis adds its absolute reach, so a turned box still fits: half sizes of 1
            // turned 45 degrees about z reach about 1.41 along x and y, and 1 along z.
            for (int i = 0; i < 3; ++i) box.extents += glm::abs(shape.axes[i]) * shape.half[i];
            break;
        case detail::ShapeKind::Sphere:
        case detail::ShapeKind::Circle:
            box.extents = glm::vec3(shape.radius);
            break;
        case detail::ShapeKind::Capsule:
            box.center = (shape.a + shape.b) * 0.5f;
            // Boxes the segment from a to b, then grows it by the radius: ends at y -0.5 and 0.5
            // with radius 0.5 give extents (0.5, 1, 0.5).
            box.extents = glm::abs(shape.b - shape.a) * 0.5f + glm::vec3(shape.radius);
            break;
    }
    return box;
}

Rigidbody* Collider::attachedRigidbody() const {
    // The body that the physics record is bound to wins over the hierarchy. The cast is unchecked,
    // so a 3D shape's body must be owned by a Rigidbody.
    if (detail::ShapeRecord* shape = record(); shape && shape->body && shape->body->owner)
        return static_cast<Rigidbody*>(shape->body->owner);
    // Otherwise the search starts at this object and climbs; an inactive or disabled body is
    // passed over in favour of one higher up.
    for (const SceneObject* at = &object(); at; at = at->parentObject())
        if (Rigidbody* body = at->Get<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
    type.Base<Collider>();
    type.Field("size", &BoxCollider::size_);
}
detail::ShapeDesc BoxCollider::Desc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeKind::Box;
    desc.center = center_;
    desc.size = size_;
    return desc;
}
std::array<glm::vec3, 8> BoxCollider::WorldCorners() const {
    const detail::WorldShape shape = detail::MakeWorldShape(Desc(), transform().localToWorld());
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        corners[static_cast<std::size_t>(i)] = shape.center;
        // Bit n of the index picks the side along axis n: corner 5 (binary 101) lies at +x, -y,
        // +z.
        for (int axis = 0; axis < 3; ++axis)
            corners[static_cast<std::size_t>(i)] +=
                shape.axes[axis] * shape.half[axis] * ((i >> axis) & 1 ? 1.0f : -1.0f);
    }
    return corners;
}

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = size;
    ShapeChanged();
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
    type.Base<Collider>();
    type.Field("radius", &SphereCollider::radius_);
}
detail::ShapeDesc SphereCollider::Desc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeKind::Sphere;
    desc.center = center_;
    desc.radius = radius_;
    return desc;
}
void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
    type.Base<Collider>();
    type.Field("radius", &CapsuleCollider::radius_);
    type.Field("height", &CapsuleCollider::height_);
    type.Field("direction", &CapsuleCollider::direction_);
}
detail::ShapeDesc CapsuleCollider::Desc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeKind::Capsule;
    desc.center = center_;
    desc.radius = radius_;
    desc.height = height_;
    // The enum's values serve as the axis index, so X, Y and Z must stay 0, 1 and 2.
    desc.axis = static_cast<int>(direction_);
    return desc;
}
void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(Direction direction) {
    direction_ = direction;
    ShapeChanged();
}

}  // namespace tf
