#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace tf {

class SceneObject;

/// Where an enemy's projectile is aimed, where it leaves from and who fired it (whose collider
/// it passes through).
struct ProjectileInfo {
    glm::vec3 targetPosition{0};
    glm::vec3 launchPoint{0};
    Ref<SceneObject> owner;
};

/// Base of the enemies' bullets and grenades. The shooter makes one from its template at the
/// launch point, sets `damage` and launches it.
class Projectile : public Component {
public:
    static void Describe(Type<Projectile>& type);

    /// Seconds the projectile takes from the launch point to the target.
    virtual float GetFlyTime(ProjectileInfo info) = 0;
    virtual void Launch(ProjectileInfo info) = 0;

    float damage = 1;  // health taken from the agent on a hit
};

}  // namespace tf
