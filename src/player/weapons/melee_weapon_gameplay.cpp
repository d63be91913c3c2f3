/*
 * Strikes in a single call: Attack draws two random values, works out the push from them, raises
 * the noise, deals the damage and then shows the strike on the skin, if there is one.
 */
#include "player/weapons/melee_weapon_gameplay.h"

#include "enemies/damage/damageable2.h"
#include "enemies/perception/noise_transmitter.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"
#include "player/weapons/weapon_skin.h"

namespace tf {

void MeleeWeaponGameplay::Describe(Type<MeleeWeaponGameplay>& type) {
    type.Base<WeaponGameplay>();
    type.Field("hitImpulse", &MeleeWeaponGameplay::hitImpulse);
}

void MeleeWeaponGameplay::OnCreate() {
    _weaponSkin = Get<WeaponSkinX>();
}

glm::vec3 MeleeWeaponGameplay::StrikeImpulse(glm::vec3 weaponPosition, glm::vec3 targetPosition, float r1,
                                             float r2) const {
    // The first random value varies the lift and the second the whole strength. With hitImpulse 10
    // and both at 0, the push is 14 sideways and 10.5 up; with both at 1, about 14.4 and 11.3.
    const glm::vec3 v = targetPosition - weaponPosition;
    glm::vec3 flat(v.x, 0, v.z);
    // Straight above or below there is no way to push sideways: the strike only
    // lifts.
    flat = glm::length(flat) > 0 ? glm::normalize(flat) : glm::vec3(0);
    flat.y += 0.75f + 0.035f * r1;
    return flat * (hitImpulse * (1.4f + 0.035f * r2));
}

void MeleeWeaponGameplay::Attack(Damageable2& target, int characterMask, int obstacleMask, int glassMask) {
    (void)characterMask, (void)obstacleMask, (void)glassMask;
    const glm::vec3 weaponPosition = transform().position();
    const glm::vec3 targetPosition = target.transform().position();
    Random& random = Application::Get().random();
    // Drawn in separate statements because the order of evaluating call arguments is unspecified,
    // which could swap the two values.
    const float r1 = random.Value();
    const float r2 = random.Value();
    const glm::vec3 impulse = StrikeImpulse(weaponPosition, targetPosition, r1, r2);

    NoiseTransmitter::RaiseNoise(targetPosition, &target);
    target.DoDamage(1, -(targetPosition - weaponPosition), impulse);
    if (_weaponSkin) _weaponSkin->SetAttackVisual(&target);
}

}  // namespace tf
