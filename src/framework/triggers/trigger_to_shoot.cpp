/*
 * Fires pooled bullets from the object's position. The aimed and the straight callback each work
 * out a point to shoot toward and hand it to Shoot, which checks the cooldown, turns the bullet to
 * that point, raises `triggerOnShoot` and starts the cooldown again.
 */
#include "framework/triggers/trigger_to_shoot.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "framework/dlog.h"
#include "framework/extensions/helper.h"
#include "framework/pools/singleton_pools.h"
#include "framework/triggers/trigger.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace tf {
namespace {

constexpr std::string_view kTag = "SHOOT (ZK)";

}  // namespace

void TriggerToShoot::Describe(Type<TriggerToShoot>& type) {
    type.Field("bullet", &TriggerToShoot::bullet);
    type.Field("shootTrigger", &TriggerToShoot::shootTrigger);
    type.Field("simpleTrigger", &TriggerToShoot::simpleTrigger);
    type.Field("triggerOnShoot", &TriggerToShoot::triggerOnShoot);
    type.Field("reloadCD", &TriggerToShoot::reloadCD);
}

void TriggerToShoot::OnCreate() {
    // The cooldown's countdown belongs to this component, so it goes with it.
    reloadCD = Cooldown(reloadCD.time, this, true);
}

void TriggerToShoot::OnStart() {
    if (Vector2Trigger* trigger = shootTrigger.get()) trigger->AddCallback(*this, &TriggerToShoot::ShootAimed);
    if (SimpleTrigger* trigger = simpleTrigger.get()) trigger->AddCallback(*this, &TriggerToShoot::ShootStraight);
    SingletonPools::Preload(bullet.get(), kPreloaded);
}

void TriggerToShoot::ShootAimed() {
    Shoot(shootTrigger->Position());
}

void TriggerToShoot::ShootStraight() {
    // A point one unit to the right of the object makes the offset in Shoot (1, 0), which is an
    // angle of 0 degrees.
    Shoot(glm::vec2(transform().position()) + glm::vec2(1, 0));
}

SceneObject* TriggerToShoot::Shoot(glm::vec2 toward) {
    if (!reloadCD.Ready()) return nullptr;
    SceneObject* prototype = bullet.get();
    if (!prototype) {
        DLog::Error({DLog::Level::Verbose, this, kTag}, "There is no bullet for {}", object().name());
        return nullptr;
    }
    const glm::vec3 position = transform().position();
    const glm::vec2 d = toward - glm::vec2(position);
    // atan2 covers all four quadrants and needs no division: an offset of (0, 2) gives 90 degrees
    // and (-1, 0) gives 180. A point equal to the object's own position gives 0, so the bullet
    // faces +x. Differences in z play no part.
    const float angle = glm::degrees(std::atan2(d.y, d.x));
    SceneObject* shot = SingletonPools::Create(prototype, position, Helper::EulerZ(angle));
    if (SimpleTrigger* trigger = triggerOnShoot.get()) trigger->Raise(this);
    DLog::Log({DLog::Level::UltraVerbose, this, kTag}, "{}was shooted by {}", shot ? shot->name() : prototype->name(),
              object().name());
    // Reached only past both early returns, so an attempt without a bullet does not use up the
    // cooldown.
    reloadCD.Set();
    return shot;
}

}  // namespace tf
