#pragma once

#include "enemies/guns/projectile.h"
#include "engine/physics/layers.h"

namespace tf {

class Collider;
class MeshRenderer;

/// A straight enemy bullet: it flies along its own facing by itself (a trigger with no body) and,
/// at the first volume it touches, flashes, hurts the agent and breaks glass within a small radius.
class BulletProjectile : public Projectile {
public:
    static void Describe(Type<BulletProjectile>& type);

    float GetFlyTime(ProjectileInfo info) override;
    void Launch(ProjectileInfo info) override;

    static constexpr float kLifetime = 10;         // seconds a bullet that meets nothing lives
    static constexpr float kAfterHitLifetime = 3;  // seconds a bullet stays after its contact
    static constexpr float kFlashScale = 1.35f;
    static constexpr float kFlashTime = 0.15f;  // seconds

    float speed = 10;           // units a second
    float damageRadius = 0.3f;  // units round the contact point
    float hitImpulse = 10;      // strength of the push given to the agent
    LayerMask damageMask;
    Ref<MeshRenderer> visual1;  // the bullet's body
    Ref<MeshRenderer> visual2;  // the flash at the contact

protected:
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void HideFlash();
};

}  // namespace tf
