#pragma once

#include "engine/scene/component.h"
#include "framework/timers/cooldown.h"

#include <glm/glm.hpp>

namespace tf {

class SceneObject;
class SimpleTrigger;
class Vector2Trigger;

/// Shoots an instance of `bullet` from its own place, turned about z toward the position that
/// `shootTrigger` carries, or straight along +x on a raise of `simpleTrigger`; at most once per
/// `reloadCD`.
class TriggerToShoot : public Component {
public:
    static void Describe(Type<TriggerToShoot>& type);

    void ShootAimed();
    void ShootStraight();
    /// The new bullet, or none while reloading or without a bullet.
    SceneObject* Shoot(glm::vec2 toward);

    Ref<SceneObject> bullet;  // a template
    Ref<Vector2Trigger> shootTrigger;
    Ref<SimpleTrigger> simpleTrigger;
    Ref<SimpleTrigger> triggerOnShoot;
    Cooldown reloadCD;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static constexpr int kPreloaded = 1000;  // bullets made ready at start
};

}  // namespace tf
