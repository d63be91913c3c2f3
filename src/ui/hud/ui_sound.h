#pragma once

#include "flow/services/audio_pack.h"

#include <glm/vec3.hpp>

#include <optional>

namespace tf {

/// Plays an interface sound once, not looped, at `position`, or at the agent when none is given
/// (at the origin when the scene has no agent).
void PlayUiSound(AudioPack::AudioPlace place, std::optional<glm::vec3> position = std::nullopt);

}  // namespace tf
