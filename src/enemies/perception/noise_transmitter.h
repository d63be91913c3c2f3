#pragma once

#include "engine/core/event.h"
#include "framework/timers/singleton_mono.h"

#include <glm/glm.hpp>

#include <functional>

namespace tf {

class ITargetable;

/// The level's ear: carries every noise (a shot, a hit, a prop that falls) to each guard that
/// listens, with the place it came from and what made it, if anything.
class NoiseTransmitter : public SingletonMono<NoiseTransmitter> {
public:
    static void Describe(Type<NoiseTransmitter>& type);

    using Listener = std::function<void(glm::vec3 noisePos, ITargetable* source)>;

    /// Adds a listener that lives as long as `owner`.
    void AddListener(const Object& owner, Listener listener);
    template <class T>
    void AddListener(T* owner, void (T::*method)(glm::vec3, ITargetable*)) {
        onNoise.Add(owner, method);
    }

    /// Tells every listener of the scene's transmitter; nothing when the scene has none. `source`
    /// may be none (an enemy's shot).
    static void RaiseNoise(glm::vec3 noisePos, ITargetable* source);

    Event<glm::vec3, ITargetable*> onNoise;
};

}  // namespace tf
