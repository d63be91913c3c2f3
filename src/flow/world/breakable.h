#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "flow/services/audio_pack.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace tf {

class Rigidbody;
class Transform;
struct Collision;

/// What breaks an object; each kind of breakable decides which of these it gives way to.
enum class BreakSource : std::int32_t {
    FromShooting = 0,
    FromExplosion = 1,
    FromCorpseFalling = 2,
    FromCharacterCollision = 3,
    FromEnemyCollision = 4,
    FromSpeedyObjects = 5,
};

/// Base of everything in a level that shatters (windows, props, walls, barrels): it breaks once,
/// plays its break sound and hands over to its kind's own shattering. A breaker asks `ShouldBreak`
/// with its source first and then calls `Break`.
class Breakable : public Component {
public:
    static void Describe(Type<Breakable>& type);

    /// The layer that shards move to a second after the break, out of the figures' way.
    static constexpr const char* kShardsLayer = "GlassShards2";
    static constexpr float kShardsLayerDelay = 1;  // seconds after the break
    static constexpr float kShardsFadeTime = 3;    // seconds shards fall through the floor before they go

    /// Breaks the object, once: `pos` is the world point of the hit, `impulse` the push its pieces take.
    void Break(glm::vec3 pos, glm::vec3 impulse);
    bool Broken() const { return broken; }

    /// The kind's shattering.
    virtual void BreakVirtual(glm::vec3 pos, glm::vec3 impulse) = 0;
    /// Whether the kind gives way to `source`; a value outside the enumeration throws.
    virtual bool ShouldBreak(BreakSource source) = 0;

    AudioPack::AudioPlace audioPlace = AudioPack::AudioPlace::None;

protected:
    /// Every active rigid body under `holder`, in hierarchy order (the holder itself may be inactive).
    static std::vector<Ref<Rigidbody>> GatherShards(const Transform* holder);
    /// Lays the shards on the shards layer after a second, turns them into falling triggers
    /// `settleDelay` seconds after the break and removes them 3 s after that, emptying the list.
    void ScheduleShardCleanup(std::vector<Ref<Rigidbody>>& shards, float settleDelay);
    /// The body belongs to a ragdoll: it lies under a switched-off agent or guard.
    static bool IsCorpseBody(const Rigidbody& body);
    /// Where a contact breaks an object: its first point and the direction opposite its impulse.
    static glm::vec3 ContactPoint(const Collision& collision);
    static glm::vec3 ContactImpulse(const Collision& collision);
    /// Throws the argument error that every kind raises for a value outside the enumeration.
    [[noreturn]] static void BadSource();

    bool broken = false;
};

}  // namespace tf
