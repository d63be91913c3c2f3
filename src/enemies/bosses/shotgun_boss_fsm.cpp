/*
 * Runs a boss that walks and fires a fan of bullets by the clock instead of by sight. Cycle has
 * two modes: while the phase module is current nothing else happens, and otherwise the current
 * module acts and a shot may follow in the same frame. The nextShot time links the two, since both
 * a shot and the end of a phase push it forward.
 */
#include "enemies/bosses/shotgun_boss_fsm.h"

#include "enemies/bosses/boss_phases_mod_fsm.h"
#include "enemies/guns/gun_shot.h"
#include "enemies/guns/projectile.h"
#include "enemies/perception/senses_links.h"
#include "engine/animation/animator.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace tf {
namespace {

constexpr float kShotVolume = 0.8f;

}  // namespace

void ShotgunBossFSM::Describe(Type<ShotgunBossFSM>& type) {
    type.Base<BossBaseFSM>();
    type.Field("bulletTemplate", &ShotgunBossFSM::bulletTemplate);
    type.Field("shootingArc", &ShotgunBossFSM::shootingArc);
    type.Field("bulletsCount", &ShotgunBossFSM::bulletsCount);
    type.Field("timeBetweenShots", &ShotgunBossFSM::timeBetweenShots);
    type.Field("bulletDamage", &ShotgunBossFSM::bulletDamage);
    type.Field("minShootRange", &ShotgunBossFSM::minShootRange);
    type.Field("shootVfx", &ShotgunBossFSM::shootVfx);
    type.Field("delayForFirstShootOnPhase", &ShotgunBossFSM::delayForFirstShootOnPhase);
}

void ShotgunBossFSM::OnStart() {
    // Names the EnemyFSM start directly, so any start of BossBaseFSM itself is passed over, and
    // StartPhases is called here explicitly.
    EnemyFSM::OnStart();
    StartPhases();
    _animator = Get<Animator>();
    current = _move;
    if (Animator* animator = _animator.get()) animator->SetTrigger(ANIMATOR_AIM);
    // nextShot is still 0 at this point, so the first shot waits for no delay, only for an agent
    // far enough away.
    isShootingActive = true;
}

void ShotgunBossFSM::Cycle(float delta) {
    ModuleFSM* module = Current();
    if (module && module == _phases.get()) {
        if (!module->isFinished()) {
            module->Act(delta);
            return;
        }
        // Straight back to walking, without the usual switch.
        current = _move;
        if (Animator* animator = _animator.get()) animator->SetTrigger(ANIMATOR_AIM);
        // Replaces whatever time was left from the last shot. A phase that ends at 10 s with a
        // delay of 1 allows the next shot just after 11 s.
        nextShot = static_cast<float>(Time::time()) + delayForFirstShootOnPhase;
        return;
    }
    if (module && !module->isFinished()) module->Act(delta);
    SceneObject* agent = senses_links::Agent();
    if (!agent || !isShootingActive || !(static_cast<float>(Time::time()) > nextShot)) return;
    // An agent too near does not move nextShot, so a shot that is due stays due and goes off in
    // the first frame the agent is beyond the range. At exactly 3 units there is no shot.
    if (glm::distance(transform().position(), agent->transform().position()) > minShootRange) Shoot();
}

void ShotgunBossFSM::Shoot() {
    const glm::vec3 own = transform().position();
    senses_links::PlaySound(senses_links::Sound::ShootShotgun, own, kShotVolume);
    gun_shot::PlayEffect(shootVfx.get());
    if (Animator* animator = _animator.get()) {
        animator->SetTrigger(ANIMATOR_SHOOT);
        // Set right after the fire trigger, so the return to aiming is already requested when the
        // shot plays.
        animator->SetTrigger(ANIMATOR_AIM);
    }
    // Without a template the sound, effect and animation still play and the clock still advances;
    // only the bullets are left out.
    if (const Projectile* bullet = bulletTemplate.get()) {
        const glm::vec3 from = own + glm::vec3(0, gun_shot::kFanHeight, 0);
        for (int i = 0; i < bulletsCount; ++i) {
            const glm::vec3 direction =
                gun_shot::Turned(transform().forward(), gun_shot::FanAngle(i, bulletsCount, shootingArc));
            // The boss's own damage, not scaled by the pack.
            gun_shot::Fire(*bullet, from, direction, bulletDamage, object());
        }
    }
    nextShot = static_cast<float>(Time::time()) + timeBetweenShots;
}

}  // namespace tf
