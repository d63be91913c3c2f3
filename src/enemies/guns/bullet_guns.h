#pragma once

#include "enemies/perception/shooting_mod_fsm.h"

namespace tf {

class ParticleSystem;
class Projectile;
class Transform;

/// The shotgun: a fan of straight bullets across its arc at each shot, but only at an agent who
/// is not too close.
class ShotgunShootModFSM : public ShootingModFSM {
public:
    static void Describe(Type<ShotgunShootModFSM>& type);

    /// On a boss that names its balance row, takes `damage` and the sight from that row.
    void InitRemoteData();
    void Shoot() override;
    bool PrefireCheck() override;
    void OnStart() override;

    Ref<Projectile> bulletTemplate;
    float shootingArc = 45;  // degrees to each side
    int bulletsCount = 4;
    float minShootRange = 3;  // units
    Ref<ParticleSystem> shootVfx;
    float damage = 1.5f;
};

/// The assault rifle: each shot is a burst of bullets a moment apart, sweeping the arc from left
/// to right as the guard turns.
class AKShootModFSM : public ShootingModFSM {
public:
    static void Describe(Type<AKShootModFSM>& type);

    /// On a boss that names its balance row, takes `damage` and the sight from that row.
    void InitRemoteData();
    void Shoot() override;
    bool PrefireCheck() override;
    void OnStart() override;
    bool Shooting() const { return shooting; }

    Ref<Projectile> bulletTemplate;
    float shootingArc = 45;  // degrees to each side
    int bulletsCount = 4;
    float shootInterval = 0.1f;  // seconds between the bullets of a burst
    float minShootRange = 3;     // units
    Ref<ParticleSystem> shootVfx;
    Ref<Transform> aimPoint;  // the muzzle
    float damage = 1.5f;

private:
    Routine Burst();

    bool shooting = false;
};

/// Continuous fire: one bullet at each shot, anywhere across the arc.
class InfiniteFireShootModFSM : public ShootingModFSM {
public:
    static void Describe(Type<InfiniteFireShootModFSM>& type);

    /// On a boss that names its balance row, takes `damage` and the sight from that row.
    void InitRemoteData();
    void Shoot() override;
    bool PrefireCheck() override;
    void OnStart() override;

    Ref<Projectile> bulletTemplate;
    float shootingArc = 45;   // degrees to each side
    float minShootRange = 3;  // units
    Ref<ParticleSystem> shootVfx;
    Ref<Transform> aimPoint;  // the muzzle
    float damage = 1.5f;
};

}  // namespace tf
