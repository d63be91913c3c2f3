#pragma once

#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class Animator;
class Collider;
class Rigidbody;
class Transform;
template <class T>
class Type;

/// Turns a dead enemy into a jointed ragdoll thrown by the killing hit. Until then the bones are
/// frozen (kinematic, touching nothing) and the animator moves the figure.
class EnemyRagdoll : public Component {
public:
    static void Describe(Type<EnemyRagdoll>& type);

    /// The transform of the root body (the hips); nullptr without one.
    Transform* RootBone() const;
    /// The bone that weapons aim at and corpse checks look for; nullptr without one.
    Transform* HitBone() const;

    /// Frozen: every bone body kinematic and deaf to collisions, every bone collider off.
    void FreezeRagdoll(bool freeze);
    /// Hands the body to physics, the root bone moving at `impulse`.
    void EnableRagdoll(glm::vec3 impulse);

    Ref<Rigidbody> rootBoneRB;
    Ref<Rigidbody> hitBoneRB;
    Ref<Rigidbody> weaponRB;  // the hand-held weapon, optional

private:
    void OnStart() override;
    void DropWeapon();

    Ref<Animator> animator;
    Ref<Rigidbody> rb;
    Ref<Collider> myCollider;
    Ref<Collider> weaponCollider;
    std::vector<Ref<Rigidbody>> allMyBonesRB;
    std::vector<Ref<Collider>> allMyBonesC;
};

}  // namespace tf
