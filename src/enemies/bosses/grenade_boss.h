#pragma once

#include "enemies/bosses/ballistic_path.h"
#include "enemies/guns/projectile.h"
#include "engine/core/color.h"
#include "engine/physics/layers.h"
#include "framework/timers/singleton_timer.h"

#include <glm/glm.hpp>

#include <optional>

namespace tf {

class Material;
class Mesh;
class ParticleSystem;
class SceneObject;
template <class T>
class Type;

/// A boss's grenade: flies a high arc to where the agent stood, lands, shows a danger disc and a
/// countdown, and explodes, hurting the agent within its radius and breaking what stands near. It
/// goes off at once when the agent touches it before it lands.
class GrenadeBoss : public Projectile {
public:
    static void Describe(Type<GrenadeBoss>& type);

    /// Disc segments of the danger disc.
    static constexpr int kDiscSegments = 24;

    float GetFlyTime(ProjectileInfo) override { return 0; }
    void Launch(ProjectileInfo info) override;
    void Explode();
    /// A flat disc of `n` segments on the floor plane around the origin.
    static Mesh& PolyMesh(float radius, int n, Object* owner = nullptr);

    bool Landed() const { return landed; }
    bool Flying() const { return path.has_value(); }
    const SingletonTimer::Handle& ExplodeTimer() const { return explodeTimer; }
    SceneObject* Circle() const;

    Ref<ParticleSystem> explosionVfx;  // a template; optional
    LayerMask explosionMask;           // what the blast breaks
    float explosionRadius = 5;         // units, for damage, breaking and the disc
    float pathHeightMod = 2;           // arc height as a multiple of the throw's length
    float speed = 3;                   // straight-line units per second
    float timeToExplode = 2;           // seconds after landing
    Ref<Material> circleMaterial;
    float uiTimerOffset = 1.5f;  // units above the grenade of the countdown
    glm::vec3 flyRotation{0};    // degrees per second, spin in flight
    float fxUpOffset = 0;        // units above a landed grenade of the blast
    Color timerColor = Color::kWhite;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Land();

    Ref<SceneObject> circleGO;
    std::optional<BallisticPath> path;
    bool landed = false;
    bool exploded = false;
    SingletonTimer::Handle explodeTimer;
};

}  // namespace tf
