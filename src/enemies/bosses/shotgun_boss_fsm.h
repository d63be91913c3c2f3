#pragma once

#include "enemies/bosses/boss_base_fsm.h"

#include <string_view>

namespace tf {

class Animator;
class ParticleSystem;
class Projectile;
template <class T>
class Type;

/// A boss that fires a fan of shotgun bullets on its own clock, whatever it sees, from the level's
/// first frame; between shots it walks, and after a hit it runs its phase.
class ShotgunBossFSM : public BossBaseFSM {
public:
    static void Describe(Type<ShotgunBossFSM>& type);

    static constexpr std::string_view ANIMATOR_AIM = "Aiming";
    static constexpr std::string_view ANIMATOR_SHOOT = "Fire";

    void Cycle(float delta) override;
    void SetShootingActive(bool value) { isShootingActive = value; }
    float NextShot() const { return nextShot; }

    Ref<Projectile> bulletTemplate;
    float shootingArc = 45;  // degrees to each side
    int bulletsCount = 4;
    float timeBetweenShots = 2;  // seconds
    float bulletDamage = 3;
    float minShootRange = 3;  // units; no shot at an agent this near
    Ref<ParticleSystem> shootVfx;
    float delayForFirstShootOnPhase = 1;  // seconds from the end of a phase to the next shot

protected:
    void OnStart() override;

private:
    void Shoot();

    Ref<Animator> _animator;
    float nextShot = 0;  // game time of the next shot, seconds
    bool isShootingActive = false;
};

}  // namespace tf
