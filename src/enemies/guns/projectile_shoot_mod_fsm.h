#pragma once

#include "enemies/perception/shooting_mod_fsm.h"

namespace tf {

class ParticleSystem;
class Projectile;
class Transform;

/// The aimed projectile gun: it leads the agent by how far it runs while the shot flies, fires a
/// magazine of `ammo` rounds and then reloads. With `ammo` at 0 or less it never runs dry.
class ProjectileShootModFSM : public ShootingModFSM {
public:
    static void Describe(Type<ProjectileShootModFSM>& type);

    /// Shots leave at this height and fly level.
    static constexpr float kShotHeight = 1;
    static constexpr float kShotVolume = 0.8f;

    void Shoot() override;
    bool PrefireCheck() override;

    int AmmoCur() const { return ammoCur; }

    Ref<Projectile> projectile;
    Ref<Transform> shootStart;
    Ref<ParticleSystem> shootEffect;
    float damage = 1;
    int ammo = 0;          // rounds a magazine; 0 or less: no limit
    float reloadTime = 1;  // seconds after the last round
    float predictionCoefficient = 1;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    int ammoCur = 0;
    float reloadTimer = 0;
};

}  // namespace tf
