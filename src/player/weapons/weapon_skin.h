#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class ITargetable;
class MeshRenderer;
class Transform;

/// The bone a weapon hangs on.
enum class BodyPart { Head = 0, Root = 1, ShoulderR = 2, ShoulderL = 3, HandL = 4, HandR = 5, HandLAndR = 6 };

/// How hard the camera shakes on a kill made with a weapon.
enum class ShakeType { Weak = 0, Strong = 1 };

/// The visible side of a weapon in the agent's hand: where it sits on the body, its attack effects,
/// the attack animation's style, and the bits of physics around it (thrown away, regrowing, hidden).
class WeaponSkinX : public Component {
public:
    static void Describe(Type<WeaponSkinX>& type);

    /// The effect of a strike or bullet at a target.
    virtual void SetAttackVisual(ITargetable* attackTarget) = 0;
    /// The same toward a direction.
    virtual void SetAttackVisual(glm::vec3 attackDir) = 0;
    /// The "Hit Style" the agent's next attack animation uses.
    virtual int GetAnimationNumber() = 0;
    /// An attack starts; `attackDir` runs from the agent to the enemy.
    virtual void OnPreAttack(glm::vec3 attackDir) { (void)attackDir; }
    virtual void DisableShadows();
    /// The trail of an instant shot.
    virtual void DrawTrail(glm::vec3 start, glm::vec3 end) {
        (void)start;
        (void)end;
    }
    virtual glm::vec3 GetShootPosition();
    /// What the attack module's aim solver turns toward the target.
    virtual Transform* GetAimTransform();

    /// Hangs the weapon on `root` at its own local placement; a `rotationX` other than 0 replaces
    /// the x angle (the left-hand copy of a pair is turned this way).
    void SetToRoot(Transform& root, float rotationX);
    void Hide(bool hide);
    /// Lets the weapon fall away from the hand as a loose body.
    void ThrowOutWeapon(glm::vec3 dir);
    /// Shrinks the weapon to nothing at once and grows it back after `scaleDelay` over `scaleTime`.
    void GrowScale(float scaleDelay, float scaleTime);

    glm::vec3 LocalScale() const { return localScale; }
    BodyPart GetBodyPart() const { return bodyPart; }
    ShakeType AttackShakeType() const { return attackShakeType; }
    bool TwoHanded() const { return twoHanded; }

    bool twoHanded = false;
    BodyPart bodyPart = BodyPart::HandR;
    glm::vec3 localPos{0};
    glm::vec3 localAng{0};  // Euler degrees
    glm::vec3 localScale{1};
    ShakeType attackShakeType = ShakeType::Weak;
    std::vector<Ref<MeshRenderer>> shadowImmitters;

protected:
    void OnCreate() override;

    Ref<MeshRenderer> _renderer;
};

}  // namespace tf
