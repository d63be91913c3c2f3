#pragma once

#include "engine/core/codec.h"
#include "engine/physics/shape_base.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tf {

/// How `AddForce` treats its vector: a force or an acceleration over one step, or at once as an
/// impulse or a change of velocity.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Drawing reads an interpolated pose for bodies marked `Interpolate` (see `Rigidbody::RenderPose`).
enum class RigidbodyInterpolation { None, Interpolate };

/// `Continuous` sweeps a fast small body along its motion so that it cannot pass through a thin wall.
enum class CollisionDetectionMode { Discrete, Continuous };

/// Axes along or about which a body may not move, in world space; flags that combine.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezePosition = 7,
    FreezeRotation = 56,
    FreezeAll = 63,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// Content writes constraints as one name or a list of names that combine.
template <>
struct Codec<RigidbodyConstraints> : PlainCodec<RigidbodyConstraints> {
    std::string Expected() const override;
    void Load(void* value, const Node& node, LoadContext& context) const override;
};

/// A pose in world space.
struct Pose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

/// A 3D body moved by the simulation: gravity, velocities, forces and contacts. Its colliders are
/// those on its object and on descendants without a body of their own. A kinematic body follows
/// its transform and pushes dynamic bodies out of its way. The transform always holds the
/// simulated pose; drawing asks `RenderPose` for the smooth one.
class Rigidbody : public detail::BodyBase {
public:
    static void Describe(Type<Rigidbody>& type);

    bool is2D() const override { return false; }

    float mass() const { return mass_; }
    void SetMass(float mass);
    /// Linear drag, per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    /// Units per second. Setting it on a kinematic body does nothing: its transform moves it.
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);
    /// Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);

    glm::vec3 position() const;
    glm::quat rotation() const;

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// As `AddForce`, applied at a world point, so that it also turns the body.
    void AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);

    /// The pose to draw this frame: with interpolation, between the last two steps by the time
    /// since the last one; otherwise the transform's own pose.
    Pose RenderPose() const;

private:
    friend class detail::PhysicsWorld;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    glm::vec3 pendingVelocity_{0};  // held until the body joins the world
    glm::vec3 pendingAngularVelocity_{0};
};

}  // namespace tf
