#pragma once

#include "engine/core/object.h"
#include "framework/timers/singleton_mono.h"

#include <vector>

namespace tf {

class Collider;
class Material;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class Transform;

/// A locked door: a key carrier in view, or a key coin, bursts its locks off and swings it open.
/// The door enabled last is the one that key coins open.
class DoorScript : public SingletonMono<DoorScript> {
public:
    static void Describe(Type<DoorScript>& type);

    static constexpr float kSweepStep = 0.33f;  // s per step of the lock blink
    static constexpr int kSweepEvery = 8;       // one sweep in this many steps
    static constexpr float kBurstDelay = 0.2f;  // s from the sound to the burst

    /// Unlocks and opens the door, once.
    void Open();
    bool opened() const { return opened_; }

    float openDistance = 2;    // the carrier must be nearer than this to the door's origin
    bool opensInside = false;  // swings +90 degrees when set, -90 otherwise
    float openTime = 0.6f;     // s
    float openDelay = 0;       // s
    float lockImpulse = 3;     // speed given to each lock, away from the locks' centre
    Ref<Transform> doorTransform;
    Ref<Collider> doorCol;
    std::vector<Ref<Rigidbody>> lockPhysics;
    std::vector<Ref<MeshRenderer>> lockRenderers;  // same length and order as the bodies
    std::vector<Ref<Material>> blinkMats;          // each lock's own second material, made at start
    Ref<ParticleSystem> openEffect;
    Ref<ParticleSystem> idleEffect;
    float blingTime = 2;  // declared, read by nothing

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;

private:
    void BurstAndSwing();

    bool opened_ = false;
    double levelTime_ = 0;  // game time when the door woke with its level
};

}  // namespace tf
