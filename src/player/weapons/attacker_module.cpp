#include "player/weapons/attacker_module.h"

#include "enemies/damage/damageable2.h"
#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "engine/animation/aim_ik.h"
#include "engine/animation/animator.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "flow/levels/elevators.h"
#include "flow/services/remote_config_initter.h"
#include "player/character/character.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/player_inventory.h"
#include "player/inventory/player_item.h"
#include "player/perks/player_perks_handler.h"
#include "player/weapons/weapon_gameplay.h"
#include "player/weapons/weapon_skin.h"

namespace tf {
namespace {

constexpr float kRecoveryStart = 1.2f;  // share of the wind-up after which a recovering attack stops the pull
constexpr float kMaxPullHeight = 1.5f;  // an enemy this far above or below is not pulled toward

}  // namespace

void AttackerModule::Describe(Type<AttackerModule>& type) {
    type.Field("crawlRange", &AttackerModule::crawlRange);
    type.Field("animator", &AttackerModule::animator);
    type.Field("magnetic", &AttackerModule::magnetic);
    type.Field("aimer", &AttackerModule::aimer);
    type.Field("charMask", &AttackerModule::charMask);
    type.Field("wallsMask", &AttackerModule::wallsMask);
    type.Field("glassMask", &AttackerModule::glassMask);
    type.Field("endlessAmmo", &AttackerModule::endlessAmmo);
}

void AttackerModule::OnCreate() {
    _character = Get<Character>();
    _stats = Get<PlayerStatsHandler>();
    _perks = Get<PlayerPerksHandler>();
}

void AttackerModule::OnStart() {
    if (Ref<ElevatorEnd> elevator = ElevatorEnd::instance())
        elevator->AddGoInsideListener(this, &AttackerModule::OnElevatorEnter);
}

void AttackerModule::SetWeapon(WeaponGameplay* newWeapon, WeaponSkinX* newWeaponSkin) {
    if (aimerTimer) aimerTimer->enabled = false;
    if (hitTimer) hitTimer->enabled = false;
    if (aimer) {
        aimer->SetAimTransform(nullptr);
        aimer->SetEnabled(false);
    }
    weaponSkin = newWeaponSkin;
    weapon = newWeapon;
    // Glass stops a blade but not a bullet.
    blockedMask = newWeapon->IsRanged() ? wallsMask : LayerMask(wallsMask.value | glassMask.value);
    if (EnemyCollection* enemies = EnemyCollection::instance().get()) enemies->SetBlockedMask(blockedMask.value);
    attackTimer = newWeapon->attackCD;
    if (aimer && newWeaponSkin) aimer->SetAimTransform(newWeaponSkin->GetAimTransform());
}

WeaponGameplay* AttackerModule::Weapon() const {
    return weapon.get();
}

bool AttackerModule::isReady() const {
    return attackTimer > weapon->attackCD;
}

bool AttackerModule::HasUpgradableWeapon() const {
    if (RemoteConfigInitter::HasButton()) {
        Ref<PlayerInventory> inventory = PlayerInventory::instance();
        PlayerItem* item = inventory ? inventory->secondaryWeaponSlot.GetItem() : nullptr;
        if (!item) return false;
        WeaponGameplay* gameplay = item->Get<WeaponGameplay>();
        return gameplay && gameplay->upgradable;
    }
    return weapon && weapon->upgradable;
}

void AttackerModule::OnElevatorEnter() {
    SetEnabled(false);
}

bool AttackerModule::CanHitFromHere(EnemyFSM& enemy) const {
    return enemy.GetDamageable()->CanBeHit(transform().position() - enemy.transform().position());
}

void AttackerModule::OnFrame() {
    // Nothing to fight with or nobody to fight: a scene without a weapon in hand or without the
    // enemy registry (a developer scene, the moments before the look equips the first weapon).
    attackTimer += Time::deltaTime();
    magnetic.SetValue(glm::vec2(0));
    EnemyCollection* enemies = EnemyCollection::instance().get();
    if (!weapon || !enemies) return;
    EnemyFSM* nearest = enemies->GetNearest(transform().position(), false);
    EnemyCheck(nearest);
    MagneticPull(nearest);
}

void AttackerModule::EnemyCheck(EnemyFSM* enemy) {
    if (!enemy || !_perks->visible || !CanHitFromHere(*enemy)) return;
    bool crawl = false;
    if (attackTimer > weapon->attackCD) {
        const float distance = glm::distance(transform().position(), enemy->transform().position());
        const float speed = _character->GetRunSpeed();
        // The attack starts when the agent covers what is left beyond the reach
        // within the wind-up.
        if (weapon->attackDelay > (distance - weapon->attackDistance) / speed) StartAttack(*enemy);
        crawl = distance < crawlRange;
    }
    if (crawl != _character->crawlingNow()) _character->Crawl(crawl);
}

void AttackerModule::MagneticPull(EnemyFSM* enemy) {
    if (!enemy || !CanHitFromHere(*enemy)) return;
    if (attackTimer > weapon->attackDelay * kRecoveryStart && attackTimer < weapon->attackCD) return;
    const glm::vec3 v = enemy->transform().position() - transform().position();
    const float planar = glm::length(glm::vec2(v.x, v.z));
    if (!(planar <= weapon->magneticMaxDist && std::abs(v.y) < kMaxPullHeight && planar > minMagneticDistance)) return;
    magnetic.SetValue(glm::vec2(v.x, v.z) * (weapon->magneticK / planar));
}

void AttackerModule::StartAttack(EnemyFSM& enemy) {
    Ref<EnemyFSM> target(enemy);
    if (!CanHitFromHere(enemy)) return;
    EnemyCollection::instance()->RaisePrehitEvent(enemy);
    attackTimer = 0;
    weaponSkin->OnPreAttack(enemy.transform().position() - transform().position());
    if (animator) {
        animator->SetInteger(ANIMATOR_HIT_N, weaponSkin->GetAnimationNumber());
        animator->SetTrigger(ANIMATOR_HIT);
    }
    if (weapon->HasInverseKinematics())
        aimerTimer = SingletonTimer::AddTimer(weapon->attackDelay * 0.5f, Callback(*this, [this, target] {
                                                  if (!aimer || !target) return;
                                                  aimer->SetEnabled(true);
                                                  EnemyRagdoll* ragdoll = target->GetRagdoll().get();
                                                  aimer->SetTarget(ragdoll ? ragdoll->HitBone() : nullptr);
                                              }));
    hitTimer = SingletonTimer::AddTimer(weapon->attackDelay, Callback(*this, [this, target] { DoHit(target); }));
}

void AttackerModule::DoHit(Ref<EnemyFSM> enemy) {
    if (!_character->enabled()) return;
    // The enemy may have died since the wind-up began; the weapon strikes all the
    // same.
    if (enemy && enemy->GetDamageable())
        weapon->Attack(*enemy->GetDamageable(), charMask.value, wallsMask.value, glassMask.value);
    if (weapon->HasInverseKinematics())
        SingletonTimer::AddTimer(weapon->GetAttackTime(), Callback(*this, [this] {
                                     if (aimer) aimer->SetEnabled(false);
                                 }));
    if (RemoteConfigInitter::FiniteAmmo() && !weapon->infiniteAmmo) _stats->ReduceAmmo(1);
}

}  // namespace tf
