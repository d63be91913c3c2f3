/*
 * Carries an attack from the trigger to the hit. Attack stores the masks and fires once or starts
 * the burst routine; each bullet goes either at a target or along a turned line, where a search
 * may still hand it a new target. Both ways meet in a switch on the shoot type, which casts a ray
 * or launches a projectile. Ray hits and projectile hits end in the same EventOnHit. The derived
 * weapon at the end applies its own modifications on start and lets its stats be overwritten.
 */
#include "player/weapons/generic_ranged_gameplay.h"

#include "enemies/damage/damageable2.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/perception/noise_transmitter.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/services/gameplay_flow.h"
#include "flow/world/breakable.h"
#include "framework/extensions/helper.h"
#include "player/weapons/auto_targeting.h"
#include "player/weapons/player_projectile.h"
#include "player/weapons/weapon_modification.h"
#include "player/weapons/weapon_skin.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tf {
namespace {

constexpr float kRayHeight = 0.25f;       // rays start this far above the weapon
constexpr float kRayReachK = 3;           // a ray reaches this many times the weapon's reach
constexpr float kImpulseLift = 0.55f;     // the upward part of a shot's push
constexpr float kImpulseK = 1.4f;         // a shot pushes this many times the weapon's impulse
constexpr float kBurstPauseMin = 0.001f;  // shorter pauses fire the whole burst in one frame
constexpr float kAutomaticMin = 0.002f;   // a burst with longer pauses counts as automatic fire
constexpr float kShortLivedBullet = 3;    // a projectile living less than this searches only its own reach

void SlowMotion() {
    if (GameplayFlow* pacing = GameplayFlow::instance().get()) pacing->GoSlowMo();
}

[[noreturn]] void BadShootType(ShootType type) {
    throw std::out_of_range("shootType: " + std::to_string(static_cast<int>(type)));
}

}  // namespace

void GenericRangedGameplay::Describe(Type<GenericRangedGameplay>& type) {
    type.Base<WeaponGameplay>();
    type.Field("shootType", &GenericRangedGameplay::shootType);
    type.Field("bulletsPerShot", &GenericRangedGameplay::bulletsPerShot);
    type.Field("projectileToShoot", &GenericRangedGameplay::projectileToShoot);
    type.Field("shootStyle", &GenericRangedGameplay::shootStyle);
    type.Field("shootSpreadAngle", &GenericRangedGameplay::shootSpreadAngle);
    type.Field("timeBetweenShots", &GenericRangedGameplay::timeBetweenShots);
    type.Field("hitImpulse", &GenericRangedGameplay::hitImpulse);
    type.Field("piercingShot", &GenericRangedGameplay::piercingShot);
    type.Field("autoAimMaxFix", &GenericRangedGameplay::autoAimMaxFix);
}

void GenericRangedGameplay::OnCreate() {
    _weaponSkin = Get<WeaponSkinX>();
}

// The pauses lie between the bullets, hence one fewer than the bullets: 3 bullets 0.1 apart give
// 0.2 + 0.33 = 0.53 seconds, a single bullet just 0.33.
float GenericRangedGameplay::GetAttackTime() const {
    return timeBetweenShots * static_cast<float>(bulletsPerShot - 1) + shootingAdditionalTime;
}

// A pause above 0.001 and up to 0.002 still spreads the burst over time but does not make it
// automatic.
bool GenericRangedGameplay::IsAutomatic() const {
    return bulletsPerShot >= 2 && timeBetweenShots > kAutomaticMin;
}

void GenericRangedGameplay::SetShootListener(const Object& owner, std::function<void()> onShoot) {
    onShootEvent.Add(owner, std::move(onShoot));
}

void GenericRangedGameplay::Attack(Damageable2& target, int newCharacterMask, int newObstacleMask, int newGlassMask) {
    // The masks are kept in fields because a burst goes on after this call has returned and its
    // later bullets read them; a new attack during a burst changes them for the bullets still to
    // come.
    characterMask = newCharacterMask;
    obstacleMask = newObstacleMask;
    glassMask = newGlassMask;
    if (bulletsPerShot < 2)
        ShootToTar(&target, 0);
    else
        StartRoutine(Burst(Ref<Damageable2>(target)));
}

// The target is held by handle and looked up anew for each bullet, as it may be gone after a
// pause. The count and the half angle are fixed at the start, while the style and the pause are
// read again on every round.
Routine GenericRangedGameplay::Burst(Ref<Damageable2> target) {
    const int n = bulletsPerShot;
    const float half = shootSpreadAngle / 2;
    for (int i = 0; i < n; ++i) {
        // A target whose object is gone leaves nothing to aim at.
        Damageable2* aim = target.get();
        if (!aim) co_return;
        if (shootStyle == ShootStyle::Fan) {
            // The bullet with index n / 2 goes straight at the target and the others step evenly
            // from -half upwards: 4 bullets over 60 degrees go at -30, -15, the target itself and
            // 15.
            if (i == n / 2)
                ShootToTar(aim, i);
            else
                ShootToDir(*aim, glm::mix(-half, half, static_cast<float>(i) / static_cast<float>(n)), i);
        } else {
            // In the random style the first bullet is the sure one, so even a wide spread sends
            // something at the enemy.
            if (i == 0)
                ShootToTar(aim, i);
            else
                ShootToDir(*aim, glm::mix(-half, half, Application::Get().random().Value()), i);
        }
        if (timeBetweenShots > kBurstPauseMin) co_await Seconds(timeBetweenShots);
    }
}

// Spread bullets that found a target of their own come through here too, so the listeners hear of
// them but not of bullets fired along a bare line.
void GenericRangedGameplay::ShootToTar(ITargetable* target, int bulletStreakN) {
    (void)bulletStreakN;
    if (WeaponSkinX* skin = _weaponSkin.get()) skin->SetAttackVisual(target);
    onShootEvent.Invoke();
    ShootByType(false, target, glm::vec3(0));
}

// The meaning of `target` hangs on `toDir`. When false, it is the enemy aimed at and `attackDir`
// is ignored; when true, the shot follows `attackDir` and `target` is the enemy the bullet was
// turned away from, which a ray leaves unhurt.
void GenericRangedGameplay::ShootByType(bool toDir, ITargetable* target, glm::vec3 attackDir) {
    switch (shootType) {
        case ShootType::Instant:
            return ShootInstant(toDir, target, attackDir);
        case ShootType::Projectile:
            return void(LaunchProjectile(toDir, target, attackDir));
        case ShootType::Throwable:
            return ThrowProjectile(toDir, target, attackDir);
    }
    // Each case above returns, so this is reached just when the field holds a number outside the
    // enum.
    BadShootType(shootType);
}

// Flattens the line to the enemy, turns it by the deviation and looks for another target within
// autoAimMaxFix degrees of it. A find makes this an ordinary aimed shot; otherwise the bullet
// flies along the line.
void GenericRangedGameplay::ShootToDir(ITargetable& antiTarget, float deviationFromTargetAngle, int bulletStreakN) {
    const glm::vec3 weaponPosition = transform().position();
    const glm::vec3 v = antiTarget.AsComponent()->transform().position() - weaponPosition;
    const glm::vec2 turned = Helper::RotateVector(glm::vec2(v.x, v.z), deviationFromTargetAngle);
    glm::vec3 dir(turned.x, 0, turned.y);
    // Straight above or below the enemy the flat line has no length, and normalizing it would give
    // NaN.
    if (glm::length(dir) > kEpsilon) dir = glm::normalize(dir);

    // The search should not pick an enemy the bullet cannot reach: one living 1.5 seconds at speed
    // 8 looks 12 far, while a life of 3 seconds or more, or no projectile, keeps the default 20.
    float reach = AutoTargeting::maxAutotarDistance;
    if (PlayerProjectile* bullet = projectileToShoot.get(); bullet && bullet->BulletLifetime() < kShortLivedBullet)
        reach = bullet->BulletLifetime() * bullet->FlightSpeed();
    if (ITargetable* found =
            AutoTargeting::TryFindTarget(dir, autoAimMaxFix, weaponPosition, obstacleMask, &antiTarget, reach)) {
        SlowMotion();
        ShootToTar(found, bulletStreakN);
        return;
    }
    // In a burst that is not automatic, bullets after the first leave the skin alone; otherwise
    // they would ask for a visual without a target right after ShootToTar asked for one with it.
    if (bulletStreakN == 0 || IsAutomatic())
        if (WeaponSkinX* skin = _weaponSkin.get()) skin->SetAttackVisual(static_cast<ITargetable*>(nullptr));
    ShootByType(true, &antiTarget, dir);
}

// An aimed shot gets the unit vector to its target, height included. A missing target, or one at
// the weapon's own position, gives zero, so callers must not normalize the result unchecked.
glm::vec3 GenericRangedGameplay::GetShootDirection(bool toDir, ITargetable* target, glm::vec3 attackDir) {
    if (toDir) return attackDir;
    if (target && target->AsComponent()) {
        const glm::vec3 v = target->AsComponent()->transform().position() - transform().position();
        return glm::length(v) > kEpsilon ? glm::normalize(v) : glm::vec3(0);
    }
    return glm::vec3(0);
}

glm::vec3 GenericRangedGameplay::GetProjectileStartPos(glm::vec3 toTarDir) {
    const glm::vec3 weaponPosition = transform().position();
    const glm::vec3 muzzle = _weaponSkin ? _weaponSkin->GetShootPosition() : weaponPosition;
    const float r = glm::length(glm::vec2(muzzle.x - weaponPosition.x, muzzle.z - weaponPosition.z));
    const glm::vec3 p = weaponPosition + glm::vec3(toTarDir.x, 0, toTarDir.z) * r;
    return {p.x, projectileGlobalY, p.z};
}

// An aimed ray strikes its target directly, without a cast; a ray is cast for bodies only when the
// shot follows a line or pierces. Glass on the way is broken first in either case.
void GenericRangedGameplay::ShootInstant(bool toDir, ITargetable* target, glm::vec3 attackDir) {
    // A ray flies level at shot height: aimed at the target's feet, it would dive under the floor
    // before it reached anyone behind.
    glm::vec3 dir = GetShootDirection(toDir, target, attackDir);
    dir.y = 0;
    if (glm::length(dir) > kEpsilon) dir = glm::normalize(dir);
    const glm::vec3 start = GetProjectileStartPos(dir);
    WeaponSkinX* skin = _weaponSkin.get();
    if (toDir) {
        BreakFromInstant(dir);
        const float reach = ShootInstantToDirection(target, dir);
        if (skin) skin->DrawTrail(start, start + dir * reach);
        return;
    }
    if (!target) return;
    const glm::vec3 targetPosition = target->AsComponent()->transform().position();
    BreakFromInstant(dir);
    HitTargetable(*target);
    if (!piercingShot) {
        if (skin) skin->DrawTrail(start, targetPosition);
        return;
    }
    // The target has already taken its hit, so it is passed as the one to skip; without that it
    // would be hurt twice.
    const float reach = ShootInstantToDirection(target, dir);
    if (skin) skin->DrawTrail(start, start + dir * reach);
}

// Breaks glass up to the nearest wall: an attack distance of 5 gives a ray of 15, and a wall at 9
// cuts it to 9. Walls limit this search for a piercing shot as well.
float GenericRangedGameplay::BreakFromInstant(glm::vec3 dir) {
    float reach = attackDistance * kRayReachK;
    const glm::vec3 origin = transform().position() + glm::vec3(0, kRayHeight, 0);
    if (glm::length(dir) <= kEpsilon) return reach;
    const glm::vec3 along = glm::normalize(dir);
    RaycastHit wall;
    if (Physics::Raycast(origin, along, wall, reach, obstacleMask)) reach = wall.distance;
    for (const RaycastHit& hit : Physics::RaycastAll(origin, along, reach, glassMask)) {
        Breakable* glass = hit.collider ? hit.collider->object().Get<Breakable>() : nullptr;
        if (glass && glass->ShouldBreak(BreakSource::FromShooting)) glass->Break(hit.point, along);
    }
    return reach;
}

// Hits bodies in the order RaycastAll gives them and returns the length for the trail. A plain ray
// ends at the wall and stops after the first receiver it hurts; a piercing one ignores walls and
// goes through them all.
float GenericRangedGameplay::ShootInstantToDirection(ITargetable* antiTarget, glm::vec3 dir) {
    float reach = attackDistance * kRayReachK;
    const glm::vec3 origin = transform().position() + glm::vec3(0, kRayHeight, 0);
    if (glm::length(dir) <= kEpsilon) return reach;
    const glm::vec3 along = glm::normalize(dir);
    RaycastHit wall;
    if (!piercingShot && Physics::Raycast(origin, along, wall, reach, obstacleMask)) reach = wall.distance;
    const std::vector<RaycastHit> hits = Physics::RaycastAll(origin, along, reach, characterMask);
    // Bodies met along the ray are kept by handle: a hit may end the object of the next one.
    std::vector<std::pair<Ref<Damageable2>, float>> met;
    for (const RaycastHit& hit : hits)
        met.emplace_back(hit.collider ? hit.collider->object().Get<Damageable2>() : nullptr, hit.distance);
    float furthest = 0;
    const Component* skip = antiTarget ? antiTarget->AsComponent() : nullptr;
    for (const auto& [body, distance] : met) {
        // Taken before the skip test, so bodies passed over lengthen the trail too: a piercing ray
        // meeting bodies at 4 and 7 returns 7.
        furthest = std::max(furthest, distance);
        Damageable2* receiver = body.get();
        if (!receiver || receiver == skip) continue;
        HitTargetable(*receiver);
        if (!piercingShot) break;
    }
    return hits.empty() ? reach : furthest;
}

void GenericRangedGameplay::HitTargetable(ITargetable& target) {
    const glm::vec3 targetPosition = target.AsComponent()->transform().position();
    const glm::vec3 v = targetPosition - transform().position();
    glm::vec3 f(v.x, 0, v.z);
    f = glm::length(f) > kEpsilon ? glm::normalize(f) : glm::vec3(0);
    // The lift is added after normalizing, so it does not depend on distance: with hitImpulse 10
    // the push is 14 sideways and 7.7 up. A target straight above or below is only lifted.
    f.y = kImpulseLift;
    const glm::vec3 impulse = f * (hitImpulse * kImpulseK);
    NoiseTransmitter::RaiseNoise(targetPosition, &target);
    target.Hit(1, -v, impulse);
    EventOnHit.Invoke(this, nullptr, &target);
}

void GenericRangedGameplay::ShootProjectile(bool toDir, ITargetable* target, glm::vec3 attackDir) {
    LaunchProjectile(toDir, target, attackDir);
}

// Returns the launched projectile, or null when it did not outlive the launch event, so callers
// must check.
PlayerProjectile* GenericRangedGameplay::LaunchProjectile(bool toDir, ITargetable* target, glm::vec3 attackDir) {
    PlayerProjectile* bulletTemplate = projectileToShoot.get();
    if (!bulletTemplate) throw std::logic_error("a projectile weapon without a projectile to shoot");
    const glm::vec3 dir = GetShootDirection(toDir, target, attackDir);
    const glm::vec3 start = GetProjectileStartPos(dir);
    SceneObject& copy = SceneObject::Instantiate(bulletTemplate->object());
    Ref<PlayerProjectile> projectile = copy.Get<PlayerProjectile>();
    EnemyCollection* enemies = EnemyCollection::instance().get();
    if (toDir) {
        projectile->LaunchAtDir(start, attackDir, target, hitImpulse);
    } else {
        // Marking the enemy before any further search makes later spread bullets and the bounce
        // chain below pass it over. A shot along a line marks nobody, as it has no chosen victim.
        if (auto* receiver = dynamic_cast<Damageable2*>(target ? target->AsComponent() : nullptr))
            if (EnemyFSM* owner = receiver->owner.get(); owner && enemies) enemies->AddToAlmostKilled(*owner);
        projectile->LaunchAtEnemy(start, target, hitImpulse);
    }
    if (piercingShot) {
        // An empty mask matches no layer, so no wall stops a piercing projectile.
        projectile->SetWallsMask(0);
        projectile->SetPiercingShot(true);
    } else {
        projectile->SetWallsMask(obstacleMask);
    }
    // For a shot along a line the pointer names the enemy avoided, so listeners get null instead.
    // The handle is tested again afterwards in case a listener ended the projectile.
    EventOnProjectileLaunch.Invoke(this, projectile.get(), toDir ? nullptr : target);
    if (!projectile) return nullptr;
    projectile->onHit.Add(*this, [this](PlayerProjectile* hitBy, ITargetable* struck) { OnHit(hitBy, struck); });
    if (!toDir && target && projectile->BouncesN() >= 1) {
        const std::vector<ITargetable*> chain =
            AutoTargeting::TryFindBounces(*target, projectile->BouncesN(), projectile->BounceDistance());
        if (!chain.empty()) {
            SlowMotion();
            // Every enemy of the chain counts as taken from now on, though the projectile reaches
            // them later, so other bullets look elsewhere.
            for (ITargetable* next : chain)
                if (auto* receiver = dynamic_cast<Damageable2*>(next->AsComponent()))
                    if (EnemyFSM* owner = receiver->owner.get(); owner && enemies) enemies->AddToAlmostKilled(*owner);
            // The chain leaves out its starting target, so that one is put in front to give the
            // projectile its whole route.
            std::vector<ITargetable*> all{target};
            all.insert(all.end(), chain.begin(), chain.end());
            projectile->SetTargets(all);
        }
    }
    return projectile.get();
}

void GenericRangedGameplay::ThrowProjectile(bool toDir, ITargetable* target, glm::vec3 attackDir) {
    PlayerProjectile* thrown = LaunchProjectile(toDir, target, attackDir);
    WeaponSkinX* skin = _weaponSkin.get();
    if (!skin) return;
    if (thrown) {
        // The skin's scale is relative to the hand, so it is multiplied by the hand's world scale
        // to give the thrown copy the size seen in the hand.
        const Transform* hand = transform().parent();
        const glm::vec3 handScale = hand ? hand->lossyScale() : glm::vec3(1);
        thrown->transform().SetLocalScale(skin->LocalScale() * handScale);
    }
    // Runs even when the projectile is already gone. With a cooldown of 2 seconds, the skin waits
    // 0.6 and then grows for 0.6, full again before the next throw.
    skin->GrowScale(attackCD * scaleDelayOnAttackK, attackCD * scaleDurationOnAttackK);
}

// Passes a projectile's hit to the event that HitTargetable raises for rays, where the projectile
// is null.
void GenericRangedGameplay::OnHit(PlayerProjectile* projectile, ITargetable* target) {
    EventOnHit.Invoke(this, projectile, target);
}

void RangedGameplayModifiable::Describe(Type<RangedGameplayModifiable>& type) {
    type.Base<GenericRangedGameplay>();
    type.Field("intrinsicMods", &RangedGameplayModifiable::intrinsicMods);
}

void RangedGameplayModifiable::OnStart() {
    for (const Ref<WeaponModificationSO>& modification : intrinsicMods)
        if (WeaponModificationSO* held = modification.get()) ApplyWeaponModification(*held);
}

void RangedGameplayModifiable::ApplyStatsModification(WeaponModifyType modifyType, const ModifyData& value) {
    // Tries the field's exact type first, then converts between int and float, cutting fractions:
    // 2.7 bullets become 2. Enum fields are not arithmetic, so a bare number is refused for them.
    const auto take = [&value]<class T>(T& field) {
        if (const T* given = std::get_if<T>(&value)) return void(field = *given);
        // Whole numbers and numbers stand in for each other.
        if constexpr (std::is_arithmetic_v<T>) {
            if (const int* whole = std::get_if<int>(&value)) return void(field = static_cast<T>(*whole));
            if (const float* real = std::get_if<float>(&value)) return void(field = static_cast<T>(*real));
        }
        throw std::invalid_argument("a weapon stat given a value of another kind");
    };
    switch (modifyType) {
        case WeaponModifyType::ShootType:
            return take(shootType);
        case WeaponModifyType::BulletsPerShot:
            return take(bulletsPerShot);
        case WeaponModifyType::ProjectileToShoot:
            return take(projectileToShoot);
        case WeaponModifyType::ShootStyle:
            return take(shootStyle);
        case WeaponModifyType::ShootSpreadAngle:
            return take(shootSpreadAngle);
        case WeaponModifyType::TimeBetweenShots:
            return take(timeBetweenShots);
        case WeaponModifyType::HitImpulse:
            return take(hitImpulse);
        case WeaponModifyType::PiercingShot: {
            // The flag travels as a whole number and only 1 turns piercing on; 0 and 2 both turn
            // it off.
            int flag = 0;
            take(flag);
            piercingShot = flag == 1;
            return;
        }
    }
    throw std::out_of_range("");
}

}  // namespace tf
