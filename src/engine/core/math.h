#pragma once

#include <limits>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Space: x right, y up, z forward, left-handed. A positive rotation about an axis turns clockwise when
// seen from the positive end of that axis looking back at the origin (the left-hand rule: thumb along
// the axis, fingers curl the positive way). So +90 about y turns forward (+z) to the right (+x), +90
// about x turns forward to down (-y), and +90 about z turns right (+x) to up (+y). glm's quaternion
// algebra already produces exactly these results; only the picture in the head is left-handed.
//
// Angles are in degrees throughout this file, apart from the two conversion constants.

namespace tf {

inline constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
inline constexpr float kRad2Deg = 57.29578f;
// Below this, a length or difference counts as zero.
inline constexpr float kEpsilon = 1e-6f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Clamp01(float value);
float Lerp(float a, float b, float t);  // t is clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// The shortest signed turn from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

// Wraps t into [0, length].
float Repeat(float t, float length);
// Goes from 0 up to length and back down as t grows.
float PingPong(float t, float length);
// Eases from `from` to `to` as t goes from 0 to 1 (clamped), with zero slope at both ends.
float SmoothStep(float from, float to, float t);
// Equal up to float rounding, relative to the size of the values.
bool Approximately(float a, float b);
// 1 for zero and positive values, -1 for negative ones.
float Sign(float value);
// Nearest whole number; halves go to the even neighbour.
float Round(float value);

// Follows target like a critically damped spring that takes about smoothTime seconds to get there,
// never faster than maxSpeed and never past the target. velocity is the spring's state: keep it
// between calls and start it at zero.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = kInfinity);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = kInfinity);
// As SmoothDamp, but takes the short way round to the target angle.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kInfinity);

float Distance(const glm::vec2& a, const glm::vec2& b);
float Distance(const glm::vec3& a, const glm::vec3& b);
// Unsigned angle between two directions, in [0, 180]; 0 if either is zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
// Angle(from, to), positive when turning from `from` to `to` is a positive rotation about axis.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
glm::vec3 ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal);
glm::vec2 ClampMagnitude(const glm::vec2& vector, float maxLength);
glm::vec3 ClampMagnitude(const glm::vec3& vector, float maxLength);
// Mirrors direction in the plane with the given unit normal.
glm::vec3 Reflect(const glm::vec3& direction, const glm::vec3& normal);
// Turns a towards b along the sphere while the length goes linearly; t is clamped to [0, 1].
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);

// Euler angles in degrees: the rotation about z is applied first, then x, then y (q = qy * qx * qz).
// x is pitch (positive looks down), y is yaw (positive turns right), z is roll.
glm::quat Euler(const glm::vec3& degrees);
glm::quat Euler(float x, float y, float z);
// The Euler angles of a rotation, each in [0, 360). At a pitch of +-90 the roll reads as 0 and the
// yaw takes up the rest, which still gives the same rotation back.
glm::vec3 EulerAngles(const glm::quat& rotation);
// Identity for a zero axis.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// The rotation whose forward is `forward` and whose up is as near `up` as it can be. Identity for a
// zero forward; when forward is parallel to up, the shortest turn from +z to forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// The shortest rotation that turns direction `from` onto direction `to`.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
// Turns from towards to by at most maxDegrees, without passing it.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// The angle of the turn between two rotations, in [0, 180].
float QuatAngle(const glm::quat& a, const glm::quat& b);
glm::vec3 Rotate(const glm::quat& rotation, const glm::vec3& vector);
glm::vec3 Forward(const glm::quat& rotation);  // rotation * (0, 0, 1)
glm::vec3 Right(const glm::quat& rotation);    // rotation * (1, 0, 0)
glm::vec3 Up(const glm::quat& rotation);       // rotation * (0, 1, 0)
// The heading of a direction on the floor: atan2(x, z) in degrees, in (-180, 180]; 0 is +z, 90 is +x.
float Yaw(const glm::vec3& direction);

}  // namespace tf
