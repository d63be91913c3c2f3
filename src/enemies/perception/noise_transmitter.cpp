/*
 * Forwards each raised noise to the listeners of the scene's one transmitter, and drops the noise
 * without a word when no transmitter exists.
 */
#include "enemies/perception/noise_transmitter.h"

#include "engine/core/type.h"

namespace tf {

void NoiseTransmitter::Describe(Type<NoiseTransmitter>&) {}

void NoiseTransmitter::AddListener(const Object& owner, Listener listener) {
    onNoise.Add(owner, std::move(listener));
}

void NoiseTransmitter::RaiseNoise(glm::vec3 noisePos, ITargetable* source) {
    if (NoiseTransmitter* transmitter = instance().get()) transmitter->onNoise.Invoke(noisePos, source);
}

}  // namespace tf
