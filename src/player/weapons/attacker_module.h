#pragma once

#include "engine/core/object.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "framework/timers/singleton_timer.h"
#include "framework/variables/variable_reference.h"

#include <glm/glm.hpp>

namespace tf {

class AimIK;
class Animator;
class Character;
class EnemyFSM;
class PlayerPerksHandler;
class PlayerStatsHandler;
class WeaponGameplay;
class WeaponSkinX;

/// Makes the agent fight on its own. Each frame it takes the nearest reachable enemy, pulls the
/// steering toward it, crawls when an attack is ready and the enemy is close, and starts an attack
/// timed so that the weapon lands while the agent is still running in: pre-hit event, animation,
/// aim, then the weapon's hit and the round it spends.
class AttackerModule : public Component {
public:
    static void Describe(Type<AttackerModule>& type);

    static constexpr const char* ANIMATOR_HIT = "Hit";
    static constexpr const char* ANIMATOR_HIT_N = "Hit Style";
    static constexpr float minMagneticDistance = 0.5f;  // planar distance under which there is no pull

    /// Equips a weapon: drops a pending wind-up, sets the line-of-sight mask and makes it ready.
    void SetWeapon(WeaponGameplay* newWeapon, WeaponSkinX* newWeaponSkin);
    bool isReady() const;
    /// Whether weapon upgrades may be offered for the weapon the agent has (or, with the weapon
    /// button, for the one in its secondary slot).
    bool HasUpgradableWeapon() const;
    /// Stops attacking for good once the agent is in the exit elevator.
    void OnElevatorEnter();

    int BlockedMask() const { return blockedMask.value; }
    WeaponGameplay* Weapon() const;
    bool EndlessAmmo() const { return endlessAmmo; }
    void SetEndlessAmmo(bool value) { endlessAmmo = value; }

    float crawlRange = 0;  // world units
    Ref<Animator> animator;
    Vector2Reference magnetic;  // ground-plane pull (x, z) that the touch controls add to the stick
    Ref<AimIK> aimer;
    LayerMask charMask;
    LayerMask wallsMask;
    LayerMask glassMask;
    bool endlessAmmo = false;  // set by the game mode; attacks do not read it
    float attackTimer = 0;     // seconds since the last attack started
    LayerMask blockedMask;
    Ref<WeaponSkinX> weaponSkin;
    Ref<WeaponGameplay> weapon;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void EnemyCheck(EnemyFSM* enemy);
    void MagneticPull(EnemyFSM* enemy);
    void StartAttack(EnemyFSM& enemy);
    void DoHit(Ref<EnemyFSM> enemy);
    bool CanHitFromHere(EnemyFSM& enemy) const;

    Ref<Character> _character;
    Ref<PlayerPerksHandler> _perks;
    Ref<PlayerStatsHandler> _stats;
    SingletonTimer::Handle aimerTimer;
    SingletonTimer::Handle hitTimer;
};

}  // namespace tf
