/*
 * Turns a collider's description into a shape in world space and tests rays and spheres against it
 * with closed formulas. `MakeWorldShape` fills the fields that the shape's kind needs: centre,
 * unit axes and half extents, radius, or the two ends of a capsule's inner line. `RayShape` and
 * `SphereTouches` switch on the same kind and read those fields, so a new kind needs a case in
 * each of the three. The ray functions expect a unit direction, and their `distance` and `normal`
 * count only when the result is true.
 */
#include "engine/physics/shape_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tf::detail {
namespace {

// Floor for scales, half extents and radii, so that an object scaled to zero neither divides by
// zero nor loses its shape.
constexpr float kMinSize = 1e-4f;
constexpr float kInfinityF = std::numeric_limits<float>::infinity();

// Projects `p` on the line and clamps to the ends: from (0,0,0) to (4,0,0) with p = (6,1,0), t =
// 24/16 = 1.5 becomes 1 and the result is (4,0,0).
glm::vec3 ClosestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 < 1e-12f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

// Solves t² + 2bt + c = 0, which holds only for a unit direction. From 5 units before the centre
// of a sphere of radius 1, b = -5, c = 24, the discriminant is 1 and the distance 5 - 1 = 4.
bool RaySphere(glm::vec3 center, float radius, glm::vec3 origin, glm::vec3 direction, float& distance,
               glm::vec3& normal) {
    const glm::vec3 offset = origin - center;
    const float c = glm::dot(offset, offset) - radius * radius;
    if (c <= 0) return false;  // starts inside
    const float b = glm::dot(offset, direction);
    // From outside, a positive b means that the ray moves away from the centre, so both roots lie
    // behind it.
    if (b > 0) return false;
    const float discriminant = b * b - c;
    if (discriminant < 0) return false;
    distance = -b - std::sqrt(discriminant);
    normal = glm::normalize(origin + direction * distance - center);
    return true;
}

// Tries the infinite cylinder round the inner line first, then the spheres at its ends. The
// capsule lies within that cylinder, so a hit on the straight side is the first one and the ends
// need no test.
bool RayCapsule(glm::vec3 a, glm::vec3 b, float radius, glm::vec3 origin, glm::vec3 direction, float& distance,
                glm::vec3& normal) {
    const glm::vec3 nearest = ClosestOnSegment(a, b, origin);
    if (glm::dot(origin - nearest, origin - nearest) <= radius * radius) return false;  // starts inside
    const glm::vec3 ba = b - a;
    const float baba = glm::dot(ba, ba);
    if (baba < 1e-12f) return RaySphere(a, radius, origin, direction, distance, normal);
    const glm::vec3 oa = origin - a;
    const float bard = glm::dot(ba, direction);
    const float baoa = glm::dot(ba, oa);
    const float rdoa = glm::dot(direction, oa);
    const float oaoa = glm::dot(oa, oa);
    // The quadratic is multiplied through by `baba`, which spares normalising the axis. `qa` falls
    // to zero when the ray runs parallel to the axis; then only the ends can be hit.
    const float qa = baba - bard * bard;
    const float qb = baba * rdoa - baoa * bard;
    const float qc = baba * oaoa - baoa * baoa - radius * radius * baba;
    float best = -1;
    if (qa > 1e-12f) {
        const float h = qb * qb - qa * qc;
        if (h >= 0) {
            const float t = (-qb - std::sqrt(h)) / qa;
            // Position of the hit along the axis, also scaled by `baba`: between 0 and `baba` it
            // lies on the straight side, beyond that on the cylinder's extension, which is not
            // part of the capsule.
            const float y = baoa + t * bard;
            if (t >= 0 && y > 0 && y < baba) best = t;
        }
    }
    if (best < 0) {
        // The round ends.
        float t;
        glm::vec3 n;
        if (RaySphere(a, radius, origin, direction, t, n)) best = t;
        if (RaySphere(b, radius, origin, direction, t, n) && (best < 0 || t < best)) best = t;
        if (best < 0) return false;
    }
    distance = best;
    const glm::vec3 point = origin + direction * best;
    // The nearest point of the inner line serves as the centre for the side and the round ends
    // alike.
    normal = glm::normalize(point - ClosestOnSegment(a, b, point));
    return true;
}

// Clips the ray against one pair of faces per axis: `near` is the latest entry, `far` the earliest
// exit. With half extent 1 and a ray from x = -5 along +x, t1 = 4 and t2 = 6, so the distance is 4
// and the normal is -x. With two dimensions the z axis sets no limit.
bool RayBox(const WorldShape& box, int dimensions, glm::vec3 origin, glm::vec3 direction, float& distance,
            glm::vec3& normal) {
    const glm::vec3 offset = origin - box.center;
    float near = -kInfinityF, far = kInfinityF;
    int enter = -1;
    float enterSign = 1;
    bool inside = true;
    for (int i = 0; i < dimensions; ++i) {
        const float o = glm::dot(offset, box.axes[i]);
        const float r = glm::dot(direction, box.axes[i]);
        const float h = box.half[i];
        if (std::abs(o) > h) inside = false;
        // A ray parallel to these faces never crosses them: it misses when it starts outside the
        // pair, and otherwise this axis sets no limit.
        if (std::abs(r) < 1e-9f) {
            if (std::abs(o) > h) return false;
            continue;
        }
        float t1 = (-h - o) / r, t2 = (h - o) / r;
        float sign = -1;  // entering through the negative face
        // A ray running against the axis meets the positive face first, so the order and the
        // normal's sign flip.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > near) {
            near = t1;
            enter = i;
            enterSign = sign;
        }
        far = std::min(far, t2);
        if (near > far) return false;
    }
    if (inside || enter < 0 || near < 0) return false;
    distance = near;
    normal = box.axes[enter] * enterSign;
    return true;
}

}  // namespace

WorldShape MakeWorldShape(const ShapeDesc& desc, const glm::mat4& toWorld) {
    WorldShape shape;
    shape.kind = desc.kind;
    glm::vec3 scale(1);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(toWorld[i]);
        // The length of a matrix column is the scale along that axis. It is positive even for a
        // mirrored object, whose flip stays in the unit axis.
        scale[i] = std::max(glm::length(column), kMinSize);
        shape.axes[i] = column / scale[i];
    }
    shape.center = glm::vec3(toWorld * glm::vec4(desc.center, 1));
    switch (desc.kind) {
        case ShapeKind::Box:
            shape.half = glm::max(glm::abs(desc.size) * 0.5f * scale, glm::vec3(kMinSize));
            break;
        case ShapeKind::Box2D:
            shape.center.z = 0;
            // The tiny offset gives a direction to normalise when the object's x axis points
            // straight along z and its flat part is zero; without it the axes would become NaN.
            shape.axes[0] = glm::vec3(glm::normalize(glm::vec2(shape.axes[0]) + glm::vec2(1e-12f, 0)), 0);
            shape.axes[1] = glm::vec3(-shape.axes[0].y, shape.axes[0].x, 0);
            shape.axes[2] = {0, 0, 1};
            // The half depth of 1 along z is read by `SphereTouches`, which clamps on three axes,
            // but not by the flat ray test.
            shape.half = glm::max(glm::vec3(glm::abs(glm::vec2(desc.size)) * 0.5f * glm::vec2(scale), 1.0f),
                                  glm::vec3(kMinSize));
            break;
        case ShapeKind::Sphere:
            // The shape must stay round, so the largest scale applies to the whole radius.
            shape.radius = std::max(std::abs(desc.radius) * std::max({scale.x, scale.y, scale.z}), kMinSize);
            break;
        case ShapeKind::Circle:
            shape.center.z = 0;
            shape.radius = std::max(std::abs(desc.radius) * std::max(scale.x, scale.y), kMinSize);
            break;
        case ShapeKind::Capsule: {
            const int axis = std::clamp(desc.axis, 0, 2);
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            shape.radius = std::max(std::abs(desc.radius) * across, kMinSize);
            // The height includes both round ends: height 2 and radius 0.5 at scale 1 leave a half
            // line of 0.5. A height of no more than twice the radius gives 0, and the capsule
            // becomes a sphere.
            const float halfLine = std::max(std::abs(desc.height) * scale[axis] * 0.5f - shape.radius, 0.0f);
            shape.a = shape.center - shape.axes[axis] * halfLine;
            shape.b = shape.center + shape.axes[axis] * halfLine;
            break;
        }
    }
    return shape;
}

bool RayShape(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance, float& distance,
              glm::vec3& normal) {
    bool hit = false;
    switch (shape.kind) {
        case ShapeKind::Box:
            hit = RayBox(shape, 3, origin, direction, distance, normal);
            break;
        case ShapeKind::Box2D:
            hit = RayBox(shape, 2, origin, direction, distance, normal);
            break;
        case ShapeKind::Sphere:
            hit = RaySphere(shape.center, shape.radius, origin, direction, distance, normal);
            break;
        case ShapeKind::Circle: {
            // A circle is a cylinder along z: test in the plane.
            const glm::vec3 flatOrigin(origin.x, origin.y, 0);
            const glm::vec3 flat(direction.x, direction.y, 0);
            const float length = glm::length(flat);
            // A ray along z has no direction in the plane, and dividing by its length would fail.
            if (length < 1e-9f) return false;
            hit = RaySphere(shape.center, shape.radius, flatOrigin, flat / length, distance, normal);
            // Turns the distance in the plane back into one along the full ray: for direction
            // (0.6, 0, 0.8), 3 units in the plane are 3 / 0.6 = 5 along the ray.
            distance /= length;
            break;
        }
        case ShapeKind::Capsule:
            hit = RayCapsule(shape.a, shape.b, shape.radius, origin, direction, distance, normal);
            break;
    }
    return hit && distance <= maxDistance;
}

// Compares squared distances, so no root is needed. Bare contact counts as touching.
bool SphereTouches(const WorldShape& shape, glm::vec3 center, float radius) {
    switch (shape.kind) {
        case ShapeKind::Box:
        case ShapeKind::Box2D: {
            const glm::vec3 offset = center - shape.center;
            glm::vec3 closest = shape.center;
            // Clamping the offset on each axis gives the box's nearest point. For a centre inside,
            // that is the centre itself, the gap is zero and the test succeeds.
            for (int i = 0; i < 3; ++i)
                closest += shape.axes[i] * std::clamp(glm::dot(offset, shape.axes[i]), -shape.half[i], shape.half[i]);
            const glm::vec3 gap = center - closest;
            return glm::dot(gap, gap) <= radius * radius;
        }
        case ShapeKind::Sphere:
        case ShapeKind::Circle: {
            const glm::vec3 gap = center - shape.center;
            const float reach = radius + shape.radius;
            return glm::dot(gap, gap) <= reach * reach;
        }
        case ShapeKind::Capsule: {
            const glm::vec3 gap = center - ClosestOnSegment(shape.a, shape.b, center);
            const float reach = radius + shape.radius;
            return glm::dot(gap, gap) <= reach * reach;
        }
    }
    return false;
}

}  // namespace tf::detail
