#pragma once

#include "player/weapons/weapon_gameplay.h"

namespace tf {

class WeaponSkinX;

/// A blade or club: strikes the enemy at once, knocking it back and up, with no ray.
class MeleeWeaponGameplay : public WeaponGameplay {
public:
    static void Describe(Type<MeleeWeaponGameplay>& type);

    bool IsRanged() const override { return false; }
    bool HasInverseKinematics() const override { return false; }
    /// The masks are not needed: the attack module only picks enemies that a ray can reach.
    void Attack(Damageable2& target, int characterMask, int obstacleMask, int glassMask) override;
    float GetAttackTime() const override { return 0; }

    /// The knock-back impulse of a strike from `weaponPosition` at `targetPosition`, with the two
    /// random values drawn in that order.
    glm::vec3 StrikeImpulse(glm::vec3 weaponPosition, glm::vec3 targetPosition, float r1, float r2) const;

    float hitImpulse = 0;  // strength of the knock-back

protected:
    void OnCreate() override;

private:
    Ref<WeaponSkinX> _weaponSkin;
};

}  // namespace tf
