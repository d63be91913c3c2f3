/*
 * Keeps one grenade in the boss's hand and throws it at the agent. TakeGrenade fills the hand at
 * the start and again a short delay after each throw, and the private grenade reference tells the
 * other methods whether the hand is full. The firing cycle's Shoot launches nothing; the launch
 * happens when the registered Throw action runs.
 */
#include "enemies/bosses/grenades_shoot_mod_fsm.h"

#include "enemies/bosses/grenade_boss.h"
#include "enemies/perception/senses_links.h"
#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace tf {
namespace {

constexpr float kGrowTime = 1;  // seconds for a new grenade to swell to size in the hand
constexpr float kGrowAmplitude = 1.3f;
constexpr float kGrowPeriod = 0.5f;

}  // namespace

void GrenadesShootModFSM::Describe(Type<GrenadesShootModFSM>& type) {
    type.Base<ShootingModFSM>();
    type.Field("grenadeTemplate", &GrenadesShootModFSM::grenadeTemplate).Required();
    type.Field("aimPoint", &GrenadesShootModFSM::aimPoint).Required();
    type.Field("grenadeSinkIntoGroundOffset", &GrenadesShootModFSM::grenadeSinkIntoGroundOffset);
    type.Field("damage", &GrenadesShootModFSM::damage);
    type.Action("Throw", &GrenadesShootModFSM::Throw);
}

void GrenadesShootModFSM::OnStart() {
    ShootingModFSM::OnStart();
    TakeGrenade();
}

void GrenadesShootModFSM::TakeGrenade() {
    const GrenadeBoss* original = grenadeTemplate.get();
    Transform* hand = aimPoint.get();
    // The refill timer also ends up here, so a component disabled in the meantime makes no new
    // grenade.
    if (!original || !hand || !enabled()) return;
    SceneObject& made = SceneObject::Instantiate(original->object(), hand->position(), glm::quat(1, 0, 0, 0));
    made.transform().SetParent(hand, true);
    Transform& place = made.transform();
    // The size is read after parenting, so it is relative to the hand, and before the scale is
    // zeroed, so the tween knows where to end.
    const glm::vec3 size = place.localScale();
    place.SetLocalScale(glm::vec3(0));
    TweenOptions grow;
    grow.ease = Ease::OutElastic;
    grow.amplitude = kGrowAmplitude;
    grow.period = kGrowPeriod;
    Tween::Scale(place, size, kGrowTime, grow);
    grenade = made.Get<GrenadeBoss>();
}

void GrenadesShootModFSM::Shoot() {
    (void)PrefireCheck();
}

void GrenadesShootModFSM::Throw() {
    if (!grenade) TakeGrenade();
    GrenadeBoss* thrown = grenade.get();
    SceneObject* agent = senses_links::Agent();
    if (!thrown) return;
    // Emptied before the launch, so InHand no longer reports a grenade that is on its way.
    grenade = nullptr;
    Transform& place = thrown->transform();
    place.SetParent(nullptr, true);
    // The growth tween must die before the scale is set, or a throw within the first second would
    // go on being resized in flight.
    Tweens::Kill(place);
    place.SetLocalScale(glm::vec3(1));
    thrown->damage = damage * senses_links::EnemyDamage();
    const glm::vec3 from = aimPoint ? aimPoint->position() : transform().position();
    // With no agent the target equals the starting point.
    const glm::vec3 target =
        agent ? agent->transform().position() - glm::vec3(0, grenadeSinkIntoGroundOffset, 0) : from;
    thrown->Launch({target, from, Ref<SceneObject>(&object())});
    SingletonTimer::AddTimer(kRefillDelay, Callback(this, &GrenadesShootModFSM::TakeGrenade));
}

}  // namespace tf
