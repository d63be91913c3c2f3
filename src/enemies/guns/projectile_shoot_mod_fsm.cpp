/*
 * Fires single shots at a predicted position and manages a magazine. Shoot spends a round and
 * restarts the reload clock, PrefireCheck refuses to fire on an empty magazine, and OnFrame
 * refills it once enough time has passed. The three share ammoCur and reloadTimer, and an ammo of
 * zero or less bypasses both the counting and the reload.
 */
#include "enemies/guns/projectile_shoot_mod_fsm.h"

#include "enemies/guns/gun_shot.h"
#include "enemies/guns/projectile.h"
#include "enemies/perception/senses_links.h"
#include "engine/animation/animator.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/debugdraw/ddraw.h"
#include "framework/dlog.h"

namespace tf {

void ProjectileShootModFSM::Describe(Type<ProjectileShootModFSM>& type) {
    type.Base<ShootingModFSM>();
    type.Field("projectile", &ProjectileShootModFSM::projectile);
    type.Field("shootStart", &ProjectileShootModFSM::shootStart);
    type.Field("shootEffect", &ProjectileShootModFSM::shootEffect);
    type.Field("damage", &ProjectileShootModFSM::damage);
    type.Field("ammo", &ProjectileShootModFSM::ammo);
    type.Field("reloadTime", &ProjectileShootModFSM::reloadTime);
    type.Field("predictionCoefficient", &ProjectileShootModFSM::predictionCoefficient);
}

void ProjectileShootModFSM::OnStart() {
    ShootingModFSM::OnStart();
    ammoCur = ammo;
}

bool ProjectileShootModFSM::PrefireCheck() {
    // A gun without a magazine fires without limit; counting its rounds would stop it for good.
    if (ammo <= 0 || ammoCur > 0) return true;
    // An empty gun drops back to the idle animation; OnFrame raises the aim again after the
    // reload.
    if (Animator* anim = animator()) anim->SetTrigger(ANIMATOR_IDLE);
    return false;
}

void ProjectileShootModFSM::Shoot() {
    // The round is spent before the checks below, so a shot with no agent or template still costs
    // one.
    if (ammo > 0) --ammoCur;
    reloadTimer = 0;
    const glm::vec3 own = transform().position();
    senses_links::PlaySound(senses_links::Sound::ShootShotgun, own, kShotVolume);
    gun_shot::PlayEffect(shootEffect.get());

    const Projectile* shotTemplate = projectile.get();
    SceneObject* agent = senses_links::Agent();
    if (!shotTemplate || !agent) return;
    glm::vec3 from = shootStart ? shootStart->position() : own;
    // This is a world height and replaces the muzzle's own, whatever floor the shooter stands on.
    from.y = kShotHeight;
    SceneObject& made = SceneObject::Instantiate(shotTemplate->object(), from, glm::quat(1, 0, 0, 0));
    Projectile* shot = made.Get<Projectile>();
    if (!shot) return;
    const glm::vec3 target = agent->transform().position();
    // Flight time is measured to where the agent is now, not to the predicted point, so the lead
    // is a one-step estimate. At 20 units and a speed of 10 it is 2 s; an agent running 3 units a
    // second along x is then led by 6 units.
    const float t = shot->GetFlyTime({target, from, Ref<SceneObject>(&object())});
    const glm::vec3 velocity = senses_links::AgentVelocity();
    glm::vec3 predicted = target;
    predicted.x += velocity.x * t * predictionCoefficient;
    predicted.z += velocity.y * t * predictionCoefficient;
    DDraw::DrawPoint(predicted, {Color(0, 1, 0, 1), 2.0f});
    shot->damage = damage * senses_links::EnemyDamage();
    shot->Launch({{predicted.x, from.y, predicted.z}, from, Ref<SceneObject>(&object())});
}

void ProjectileShootModFSM::OnFrame() {
    if (ammoCur > 0 || ammo <= 0) return;
    reloadTimer += Time::deltaTime();
    DLog::Log({DLog::Level::Normal, this, {}}, "Reloading");
    if (!(reloadTimer > reloadTime)) return;
    // Only an active gun gets its delay and aim animation back, but the magazine is refilled
    // either way.
    if (active) {
        prefire = betweenShotsDelay;
        if (Animator* anim = animator(); anim && !noAimAnimation) anim->SetTrigger(ANIMATOR_AIM);
    }
    ammoCur = ammo;
}

}  // namespace tf
