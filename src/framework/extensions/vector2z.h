#pragma once

#include <glm/glm.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace tf {

/// A point or direction on the ground plane: the x and z of a world vector, height dropped.
class Vector2z {
public:
    float x = 0;
    float z = 0;

    constexpr Vector2z() = default;
    constexpr Vector2z(float x, float z) : x(x), z(z) {}
    /// (v.x, v.y) become (x, z).
    constexpr Vector2z(glm::vec2 v) : x(v.x), z(v.y) {}
    /// Height is dropped.
    constexpr Vector2z(glm::vec3 v) : x(v.x), z(v.z) {}
    /// On the floor: y is 0.
    constexpr operator glm::vec3() const { return {x, 0, z}; }

    static constexpr Vector2z zero() { return {0, 0}; }
    static constexpr Vector2z one() { return {1, 1}; }
    static constexpr Vector2z up() { return {0, 1}; }
    static constexpr Vector2z down() { return {0, -1}; }
    static constexpr Vector2z left() { return {-1, 0}; }
    static constexpr Vector2z right() { return {1, 0}; }
    static constexpr Vector2z positiveInfinity() {
        return {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    }
    static constexpr Vector2z negativeInfinity() {
        return {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    }

    constexpr float sqrMagnitude() const { return x * x + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Divided by its length; a zero vector gives no valid direction (NaN components).
    Vector2z normalized() const { return *this / magnitude(); }
    void Normalize() { *this = normalized(); }

    /// t is not clamped.
    static constexpr Vector2z Lerp(Vector2z a, Vector2z b, float t) {
        return {(1 - t) * a.x + t * b.x, (1 - t) * a.z + t * b.z};
    }
    static constexpr float Dot(Vector2z a, Vector2z b) { return a.x * b.x + a.z * b.z; }
    static constexpr float Cross(Vector2z a, Vector2z b) { return a.x * b.z - a.z * b.x; }

    /// "(1.5, -2.0)": one decimal place each.
    std::string ToString() const;
    /// Each component written with a number format such as ".3f".
    std::string ToString(std::string_view format) const;

    friend constexpr Vector2z operator+(Vector2z a, Vector2z b) { return {a.x + b.x, a.z + b.z}; }
    friend constexpr Vector2z operator-(Vector2z a, Vector2z b) { return {a.x - b.x, a.z - b.z}; }
    friend constexpr Vector2z operator*(Vector2z a, Vector2z b) { return {a.x * b.x, a.z * b.z}; }
    friend constexpr Vector2z operator/(Vector2z a, Vector2z b) { return {a.x / b.x, a.z / b.z}; }
    friend constexpr Vector2z operator*(Vector2z a, float s) { return {a.x * s, a.z * s}; }
    friend constexpr Vector2z operator*(float s, Vector2z a) { return {a.x * s, a.z * s}; }
    friend constexpr Vector2z operator/(Vector2z a, float s) { return {a.x / s, a.z / s}; }
    friend constexpr Vector2z operator-(Vector2z a) { return {-a.x, -a.z}; }
    friend constexpr bool operator==(Vector2z a, Vector2z b) = default;
};

}  // namespace tf
