#pragma once

#include <glm/glm.hpp>

namespace tf {

class ParticleSystem;
class Projectile;
class SceneObject;
class Transform;

/// What the enemies' guns share: the spread of a fan of bullets and the making of one bullet.
namespace gun_shot {

/// Bullets this far up from a shooter's feet leave a fan gun that has no muzzle.
constexpr float kFanHeight = 1.5f;
/// A straight bullet is aimed at a point this far along its way.
constexpr float kAimReach = 20;

/// The turn, in degrees to the right, of bullet `index` of `count` spread evenly from -arc to
/// +arc. A lone bullet goes straight ahead: an even spread of one has no middle to fall on.
float FanAngle(int index, int count, float arc);
/// `facing` turned by `degrees` about the vertical, positive to the right.
glm::vec3 Turned(glm::vec3 facing, float degrees);
/// A projectile from `bulletTemplate` at `from`, unturned, with `damage`, launched along `direction`
/// from the shooter `owner`.
Projectile* Fire(const Projectile& bulletTemplate, glm::vec3 from, glm::vec3 direction, float damage,
                 SceneObject& owner);
void PlayEffect(ParticleSystem* effect);

}  // namespace gun_shot
}  // namespace tf
