/*
 * Implements three guns that differ in how they spread bullets over time: all at once, one by one
 * in a coroutine, or a single random one per shot. Each start copies the balance row into the gun
 * before the base class starts. Each Shoot asks PrefireCheck again, then plays sound and effect,
 * and hands every bullet to gun_shot::Fire with the damage scaled by EnemyDamage. A gun with no
 * bullet template still sounds and flashes but launches nothing.
 */
#include "enemies/guns/bullet_guns.h"

#include "enemies/bosses/balance_id_handler.h"
#include "enemies/bosses/bosses_balance_data.h"
#include "enemies/guns/gun_shot.h"
#include "enemies/guns/projectile.h"
#include "enemies/perception/senses_links.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/fault.h"
#include "engine/core/random.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/services/remote_config_initter.h"

namespace tf {
namespace {

// Whether the agent is at least `range` away from `shooter`; with no agent there is nobody to shoot.
bool FarEnough(const Component& shooter, float range) {
    SceneObject* agent = senses_links::Agent();
    // The negated comparison lets the exact limit pass: at a range of 3, a distance of 3 is far
    // enough and 2.9 is not. Height counts in the distance.
    return agent && !(glm::distance(shooter.transform().position(), agent->transform().position()) < range);
}

glm::vec3 MuzzleOf(const Component& shooter, const Ref<Transform>& aimPoint) {
    // A gun without an aim point fires from the shooter's own position, with no height added.
    const Transform* muzzle = aimPoint.get();
    return muzzle ? muzzle->position() : shooter.transform().position();
}

// An enemy that names a row of the balance table shoots with that row's damage and sees with its
// cone, so the values are in place before the cone and the fire timing are built from them.
template <class Gun>
void TakeBalanceRow(Gun& gun) {
    const BossBalanceData* found = BalanceIDHandler::RowOf(gun);
    // With no row the gun's own fields stay untouched, so they serve as defaults.
    if (!found) return;
    const BossBalanceData& row = *found;
    gun.damage = row.damage;
    // The sight values are inherited members, so this template fits only guns built on
    // ShootingModFSM that also have a damage field.
    gun.visionDistance = row.visionDistance;
    gun.visionAng = row.visionAngle;
}

// A row that does not exist is reported and the gun keeps its own values.
template <class Gun>
void StartWithBalance(Gun& gun) {
    Guarded("balance row of a gun", [&gun] { gun.InitRemoteData(); });
}

}  // namespace

void ShotgunShootModFSM::Describe(Type<ShotgunShootModFSM>& type) {
    type.Base<ShootingModFSM>();
    type.Field("bulletTemplate", &ShotgunShootModFSM::bulletTemplate);
    type.Field("shootingArc", &ShotgunShootModFSM::shootingArc);
    type.Field("bulletsCount", &ShotgunShootModFSM::bulletsCount);
    type.Field("minShootRange", &ShotgunShootModFSM::minShootRange);
    type.Field("shootVfx", &ShotgunShootModFSM::shootVfx);
    type.Field("damage", &ShotgunShootModFSM::damage);
}

void ShotgunShootModFSM::InitRemoteData() {
    TakeBalanceRow(*this);
}

void ShotgunShootModFSM::OnStart() {
    StartWithBalance(*this);
    ShootingModFSM::OnStart();
}

bool ShotgunShootModFSM::PrefireCheck() {
    // Only the distance decides here; unlike the two guns below, the shotgun does not consult the
    // base class check.
    return FarEnough(*this, minShootRange);
}

void ShotgunShootModFSM::Shoot() {
    if (!PrefireCheck()) return;
    const glm::vec3 own = transform().position();
    senses_links::PlaySound(senses_links::Sound::BossShotgun, own);
    gun_shot::PlayEffect(shootVfx.get());
    const Projectile* bullet = bulletTemplate.get();
    if (!bullet) return;
    // The fan has no aim point, so the bullets start at a fixed height above the shooter's
    // position.
    const glm::vec3 from = own + glm::vec3(0, gun_shot::kFanHeight, 0);
    // Each bullet carries the full damage, so several hits from one shot add up. A count of zero
    // or less fires nothing.
    for (int i = 0; i < bulletsCount; ++i) {
        const glm::vec3 direction =
            gun_shot::Turned(transform().forward(), gun_shot::FanAngle(i, bulletsCount, shootingArc));
        gun_shot::Fire(*bullet, from, direction, damage * senses_links::EnemyDamage(), object());
    }
}

void AKShootModFSM::Describe(Type<AKShootModFSM>& type) {
    type.Base<ShootingModFSM>();
    type.Field("bulletTemplate", &AKShootModFSM::bulletTemplate);
    type.Field("shootingArc", &AKShootModFSM::shootingArc);
    type.Field("bulletsCount", &AKShootModFSM::bulletsCount);
    type.Field("shootInterval", &AKShootModFSM::shootInterval);
    type.Field("minShootRange", &AKShootModFSM::minShootRange);
    type.Field("shootVfx", &AKShootModFSM::shootVfx);
    type.Field("aimPoint", &AKShootModFSM::aimPoint);
    type.Field("damage", &AKShootModFSM::damage);
}

void AKShootModFSM::InitRemoteData() {
    TakeBalanceRow(*this);
}

void AKShootModFSM::OnStart() {
    StartWithBalance(*this);
    ShootingModFSM::OnStart();
}

bool AKShootModFSM::PrefireCheck() {
    // The distance is tested first, and the base check is skipped when the agent is too close or
    // absent.
    return FarEnough(*this, minShootRange) && ShootingModFSM::PrefireCheck();
}

void AKShootModFSM::Shoot() {
    // The flag keeps a second burst from starting while one is under way. The conditions are
    // tested only here, so a burst that has begun runs on even if the agent steps inside the
    // minimum range.
    if (PrefireCheck() && !shooting) StartRoutine(Burst());
}

// Coroutine that fires one bullet per interval and holds the shooting flag until the last one is
// out. The wait comes before each bullet, the first included: with 4 bullets and 0.1 s, they leave
// at roughly 0.1, 0.2, 0.3 and 0.4 s.
Routine AKShootModFSM::Burst() {
    shooting = true;
    for (int i = 0; i < bulletsCount; ++i) {
        co_await Seconds(shootInterval);
        gun_shot::PlayEffect(shootVfx.get());
        senses_links::PlaySound(senses_links::Sound::ShootEnemy, transform().position());
        // The template is looked up afresh for each bullet, because time passes between them.
        if (const Projectile* bullet = bulletTemplate.get()) {
            // The facing is read at the moment of firing, so the fan angle is added to wherever
            // the guard has turned by then.
            const glm::vec3 direction =
                gun_shot::Turned(transform().forward(), gun_shot::FanAngle(i, bulletsCount, shootingArc));
            gun_shot::Fire(*bullet, MuzzleOf(*this, aimPoint), direction, damage * senses_links::EnemyDamage(),
                           object());
        }
    }
    shooting = false;
}

void InfiniteFireShootModFSM::Describe(Type<InfiniteFireShootModFSM>& type) {
    type.Base<ShootingModFSM>();
    type.Field("bulletTemplate", &InfiniteFireShootModFSM::bulletTemplate);
    type.Field("shootingArc", &InfiniteFireShootModFSM::shootingArc);
    type.Field("minShootRange", &InfiniteFireShootModFSM::minShootRange);
    type.Field("shootVfx", &InfiniteFireShootModFSM::shootVfx);
    type.Field("aimPoint", &InfiniteFireShootModFSM::aimPoint);
    type.Field("damage", &InfiniteFireShootModFSM::damage);
}

void InfiniteFireShootModFSM::InitRemoteData() {
    TakeBalanceRow(*this);
}

void InfiniteFireShootModFSM::OnStart() {
    StartWithBalance(*this);
    ShootingModFSM::OnStart();
}

bool InfiniteFireShootModFSM::PrefireCheck() {
    return FarEnough(*this, minShootRange) && ShootingModFSM::PrefireCheck();
}

// Fires at most one bullet per call and keeps no state between calls, so the rate of fire is set
// by whoever calls it.
void InfiniteFireShootModFSM::Shoot() {
    if (!PrefireCheck()) return;
    gun_shot::PlayEffect(shootVfx.get());
    senses_links::PlaySound(senses_links::Sound::ShootEnemy, transform().position());
    const Projectile* bullet = bulletTemplate.get();
    if (!bullet) return;
    const float r = Application::Get().random().Value();
    // Maps the random value linearly onto the arc: with an arc of 45, 0 gives -45, 0.25 gives
    // -22.5 and 0.5 gives straight ahead.
    const float angle = -shootingArc + 2 * shootingArc * r;
    gun_shot::Fire(*bullet, MuzzleOf(*this, aimPoint), gun_shot::Turned(transform().forward(), angle),
                   damage * senses_links::EnemyDamage(), object());
}

}  // namespace tf
