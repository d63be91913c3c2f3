#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace tf {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    glm::vec3 toTarget = target - current;
    float distance = glm::length(toTarget);
    if (distance <= maxDelta || distance == 0) return target;
    return current + toTarget / distance * maxDelta;
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360);
    return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Repeat(float t, float length) {
    if (!(length > 0)) return 0;
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3 - 2 * t);
    return LerpUnclamped(from, to, t);
}

bool Approximately(float a, float b) {
    constexpr float kRelative = 1e-6f;
    return std::fabs(b - a) < std::max(kRelative * std::max(std::fabs(a), std::fabs(b)), kEpsilon);
}

float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

float Round(float value) {
    float rounded = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5f) rounded = 2 * std::round(value / 2);
    return rounded;
}

namespace {

// The shared body of the SmoothDamp family. The spring is solved exactly for a constant target over
// the step, with exp(-x) replaced by a close rational fit that stays stable for any step length.
template <typename Value>
Value SmoothDampImpl(const Value& current, const Value& target, Value& velocity, float smoothTime, float deltaTime,
                     float maxSpeed, float (*lengthOf)(const Value&), float (*dotOf)(const Value&, const Value&)) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);

    // Chase a point no further than maxSpeed * smoothTime away, which caps the speed at maxSpeed.
    Value change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float distance = lengthOf(change);
    if (distance > maxChange) change = change * (maxChange / distance);
    Value chased = current - change;

    Value temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Value output = chased + (change + temp) * decay;

    // The fit can step past the target on long frames; land on it instead.
    if (dotOf(target - current, output - target) > 0) {
        output = target;
        velocity = Value(0);
    }
    return output;
}

float LengthOf(const float& v) {
    return std::fabs(v);
}
float DotOf(const float& a, const float& b) {
    return a * b;
}
template <typename Vector>
float VectorLength(const Vector& v) {
    return glm::length(v);
}
template <typename Vector>
float VectorDot(const Vector& a, const Vector& b) {
    return glm::dot(a, b);
}

// A unit vector at right angles to the unit vector dir, preferring one in the plane of dir and +y,
// so that half turns of level directions stay level.
glm::vec3 AnyPerpendicular(const glm::vec3& dir) {
    glm::vec3 guide = std::fabs(dir.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(guide - dir * glm::dot(dir, guide));
}

// Degrees wrapped into [0, 360), safe against rounding up to 360 itself.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    float result = static_cast<float>(wrapped) + 0.0f;
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDampImpl<float>(current, target, velocity, smoothTime, deltaTime, maxSpeed, LengthOf, DotOf);
}

glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    return SmoothDampImpl<glm::vec2>(current, target, velocity, smoothTime, deltaTime, maxSpeed,
                                     VectorLength<glm::vec2>, VectorDot<glm::vec2>);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    return SmoothDampImpl<glm::vec3>(current, target, velocity, smoothTime, deltaTime, maxSpeed,
                                     VectorLength<glm::vec3>, VectorDot<glm::vec3>);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

float Distance(const glm::vec2& a, const glm::vec2& b) {
    return glm::length(b - a);
}

float Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(b - a);
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    // atan2 of sine and cosine stays precise for tiny and near-straight angles, where acos does not.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRad2Deg;
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

glm::vec3 ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal) {
    float normalSquared = glm::dot(planeNormal, planeNormal);
    if (normalSquared < kEpsilon * kEpsilon) return vector;
    return vector - planeNormal * (glm::dot(vector, planeNormal) / normalSquared);
}

glm::vec2 ClampMagnitude(const glm::vec2& vector, float maxLength) {
    float length = glm::length(vector);
    return length > maxLength ? vector * (maxLength / length) : vector;
}

glm::vec3 ClampMagnitude(const glm::vec3& vector, float maxLength) {
    float length = glm::length(vector);
    return length > maxLength ? vector * (maxLength / length) : vector;
}

glm::vec3 Reflect(const glm::vec3& direction, const glm::vec3& normal) {
    return direction - 2 * glm::dot(direction, normal) * normal;
}

glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = Clamp01(t);
    float lengthA = glm::length(a);
    float lengthB = glm::length(b);
    if (lengthA < kEpsilon || lengthB < kEpsilon) return a + (b - a) * t;
    glm::vec3 dirA = a / lengthA;
    glm::vec3 dirB = b / lengthB;
    glm::vec3 axis = glm::cross(dirA, dirB);
    float angle = std::atan2(glm::length(axis), glm::dot(dirA, dirB));
    if (angle < kEpsilon) return a + (b - a) * t;
    axis = glm::length(axis) < kEpsilon ? AnyPerpendicular(dirA) : glm::normalize(axis);
    glm::vec3 dir = glm::angleAxis(angle * t, axis) * dirA;
    return dir * LerpUnclamped(lengthA, lengthB, t);
}

glm::quat Euler(const glm::vec3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

glm::quat Euler(float x, float y, float z) {
    glm::quat qx = glm::angleAxis(x * kDeg2Rad, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(y * kDeg2Rad, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(z * kDeg2Rad, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 EulerAngles(const glm::quat& rotation) {
    // Work in double from the rotation matrix M = Ry * Rx * Rz, where
    //   M * (0, 0, 1) = (sin y cos x, -sin x, cos y cos x)   (third column)
    //   second row    = (cos x sin z, cos x cos z, -sin x).
    double len = std::sqrt(double(rotation.w) * rotation.w + double(rotation.x) * rotation.x +
                           double(rotation.y) * rotation.y + double(rotation.z) * rotation.z);
    if (len == 0) return glm::vec3(0);
    double w = rotation.w / len, x = rotation.x / len, y = rotation.y / len, z = rotation.z / len;
    double m00 = 1 - 2 * (y * y + z * z);
    double m02 = 2 * (x * z + w * y);
    double m10 = 2 * (x * y + w * z);
    double m11 = 1 - 2 * (x * x + z * z);
    double m12 = 2 * (y * z - w * x);
    double m20 = 2 * (x * z - w * y);
    double m22 = 1 - 2 * (x * x + y * y);

    double cosPitch = std::hypot(m10, m11);
    double pitch = std::atan2(-m12, cosPitch);
    double yaw, roll;
    // Close to straight up or down, yaw and roll turn about the same axis and the matrix elements
    // they are read from vanish; put it all in the yaw, read from the first column of Ry * Rx.
    constexpr double kGimbalCos = 1e-3;
    if (cosPitch < kGimbalCos) {
        roll = 0;
        yaw = std::atan2(-m20, m00);
    } else {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    return glm::vec3(WrapDegrees(pitch * kToDegrees), WrapDegrees(yaw * kToDegrees), WrapDegrees(roll * kToDegrees));
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    float length = glm::length(axis);
    if (length < kEpsilon) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDeg2Rad, axis / length);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float forwardLength = glm::length(forward);
    if (forwardLength < kEpsilon) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / forwardLength;
    float upLength = glm::length(up);
    glm::vec3 right = upLength < kEpsilon ? glm::vec3(0) : glm::cross(up / upLength, f);
    // Up along forward leaves the roll open; take the shortest turn instead.
    constexpr float kParallel = 1e-4f;
    if (glm::length(right) < kParallel) return FromToRotation(glm::vec3(0, 0, 1), f);
    // Build up from forward and the rough right, then right again, so the basis is orthonormal even
    // when up was nearly parallel.
    glm::vec3 newUp = glm::normalize(glm::cross(f, glm::normalize(right)));
    right = glm::cross(newUp, f);
    return glm::normalize(glm::quat_cast(glm::mat3(right, newUp, f)));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    float fromLength = glm::length(from);
    float toLength = glm::length(to);
    if (fromLength < kEpsilon || toLength < kEpsilon) return glm::quat(1, 0, 0, 0);
    glm::vec3 a = from / fromLength;
    glm::vec3 b = to / toLength;
    float cosine = glm::dot(a, b);
    if (cosine < -1 + kEpsilon) return glm::angleAxis(3.14159265358979f, AnyPerpendicular(a));
    // The quaternion (1 + cos, sin * axis) is the half-way rotation scaled; normalising finishes it.
    return glm::normalize(glm::quat(1 + cosine, glm::cross(a, b)));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = QuatAngle(from, to);
    if (angle == 0) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float QuatAngle(const glm::quat& a, const glm::quat& b) {
    glm::quat d = glm::conjugate(a) * b;
    float sinHalf = glm::length(glm::vec3(d.x, d.y, d.z));
    return 2 * std::atan2(sinHalf, std::fabs(d.w)) * kRad2Deg;
}

glm::vec3 Rotate(const glm::quat& rotation, const glm::vec3& vector) {
    return rotation * vector;
}

glm::vec3 Forward(const glm::quat& rotation) {
    return rotation * glm::vec3(0, 0, 1);
}

glm::vec3 Right(const glm::quat& rotation) {
    return rotation * glm::vec3(1, 0, 0);
}

glm::vec3 Up(const glm::quat& rotation) {
    return rotation * glm::vec3(0, 1, 0);
}

float Yaw(const glm::vec3& direction) {
    float yaw = std::atan2(direction.x, direction.z) * kRad2Deg;
    return yaw <= -180 ? yaw + 360 : yaw;
}

}  // namespace tf
