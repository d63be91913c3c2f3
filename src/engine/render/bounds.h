#pragma once

#include <glm/glm.hpp>

namespace tf {

/// An axis-aligned box in world or local space, kept as a centre and half sizes.
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};

    Bounds() = default;
    Bounds(glm::vec3 centre, glm::vec3 size) : center(centre), extents(size * 0.5f) {}
    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) { return Bounds((min + max) * 0.5f, max - min); }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    void SetMinMax(glm::vec3 min, glm::vec3 max) { *this = FromMinMax(min, max); }
    /// Grows the box to hold `point`.
    void Encapsulate(glm::vec3 point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
    void Encapsulate(const Bounds& other) { SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max())); }
    bool Contains(glm::vec3 point) const { return glm::all(glm::lessThanEqual(glm::abs(point - center), extents)); }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(glm::abs(other.center - center), extents + other.extents));
    }
    /// The box that holds this one after `matrix` has moved, turned and scaled it.
    Bounds Transformed(const glm::mat4& matrix) const {
        const glm::vec3 c = glm::vec3(matrix * glm::vec4(center, 1));
        const glm::mat3 m(matrix);
        const glm::vec3 e = glm::abs(m[0]) * extents.x + glm::abs(m[1]) * extents.y + glm::abs(m[2]) * extents.z;
        Bounds out;
        out.center = c;
        out.extents = e;
        return out;
    }

    bool operator==(const Bounds&) const = default;
};

}  // namespace tf
