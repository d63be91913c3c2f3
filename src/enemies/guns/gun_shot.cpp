/*
 * Works out fan angles and turns them into launched bullets for the guns that share it.
 */
#include "enemies/guns/gun_shot.h"

#include "enemies/guns/projectile.h"
#include "engine/core/math.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"

namespace tf::gun_shot {

float FanAngle(int index, int count, float arc) {
    // This also keeps count - 1 from being zero below. Four bullets over an arc of 45 leave at
    // -45, -15, 15 and 45.
    if (count < 2) return 0;
    const float t = static_cast<float>(index) / static_cast<float>(count - 1);
    return -arc + (2 * arc) * t;
}

glm::vec3 Turned(glm::vec3 facing, float degrees) {
    return AngleAxis(degrees, glm::vec3(0, 1, 0)) * facing;
}

Projectile* Fire(const Projectile& bulletTemplate, glm::vec3 from, glm::vec3 direction, float damage,
                 SceneObject& owner) {
    SceneObject& made = SceneObject::Instantiate(bulletTemplate.object(), from, glm::quat(1, 0, 0, 0));
    Projectile* bullet = made.Get<Projectile>();
    if (!bullet) return nullptr;
    bullet->damage = damage;
    // Expects a unit direction; damage is set beforehand, so it is in place when flight begins.
    bullet->Launch({from + direction * kAimReach, from, Ref<SceneObject>(&owner)});
    return bullet;
}

void PlayEffect(ParticleSystem* effect) {
    if (effect) effect->Play();
}

}  // namespace tf::gun_shot
