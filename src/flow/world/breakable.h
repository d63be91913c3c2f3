#pragma once

#include "engine/scene/component.h"
#include "flow/services/audio_pack.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace tf {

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

    /// Breaks the object, once: `pos` is the world point of the hit, `impulse` the push its pieces take.
    void Break(glm::vec3 pos, glm::vec3 impulse);
    bool Broken() const { return broken; }

    /// The kind's shattering.
    virtual void BreakVirtual(glm::vec3 pos, glm::vec3 impulse) = 0;
    /// Whether the kind gives way to `source`.
    virtual bool ShouldBreak(BreakSource source) = 0;

    AudioPack::AudioPlace audioPlace = AudioPack::AudioPlace::None;

protected:
    bool broken = false;
};

}  // namespace tf
