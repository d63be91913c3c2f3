#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tf {

class Collider;
class ParticleSystem;
class Rigidbody;

/// A coin scattered by a dead guard: it flies free for a moment, then homes in on the agent and
/// pays its value into the balance; a key coin opens the level's door instead.
class CoinDrop : public Component {
public:
    enum class CollectType : int { collectable = 0, flying = 1 };
    enum class DropType : int { key = 0, money = 1 };

    static void Describe(Type<CoinDrop>& type);

    static constexpr float kAimHeight = 0.6f;       // the coin flies to this height above the agent
    static constexpr float kStopColliding = 1.2f;   // × dropTime: no collider, no gravity from then on
    static constexpr float kContactCollect = 0.5f;  // × dropTime: a trigger contact collects from then on
    static constexpr float kBurstLifetime = 2;      // s the collection burst lives after the coin
    static constexpr const char* kIncomePlace = "inlevel_money";

    /// Plays the sound and pays (or opens the door), then the coin goes. A coin pays once.
    void Collect();
    DropType dropTypeG() const { return dropType; }
    bool collected() const { return collected_; }

    CollectType collectType = CollectType::flying;
    DropType dropType = DropType::money;
    int moneyAmount = 1;
    float rotationSpeed = 180;  // degrees a second about the vertical
    float dropTime = 0.5f;      // s of free flight before homing
    float acc = 0.6f;           // speed added toward the agent each frame while homing
    float airFriction = 0.9f;   // velocity factor each frame while homing
    float fakeSpeed = 2;        // direct pull: share of the remaining offset per second
    float pickRange = 0.5f;     // a homing coin nearer than this is collected
    float collectRange = 2;     // a waiting coin nearer than this starts homing
    Ref<ParticleSystem> coinCollect;
    float dropTimer = 0;  // s in the flying state

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Ref<Rigidbody> body_;
    Ref<Collider> collider_;
    bool collected_ = false;
};

}  // namespace tf
