#pragma once

#include <glm/vec3.hpp>

#include <optional>

namespace tf {

/// The interface's sounds, played once where the interface asks for them.
enum class UiSound {
    ButtonClick,
    PopupAppear,
    FadeIn,
    FadeOut,
    TargetEliminated,
    MoneyFall,
    DoubleKill,
    TripleKill,
    Rampage,
};

/// Plays an interface sound once, not looped, at `position`, or at the agent when none is given.
void PlayUiSound(UiSound sound, std::optional<glm::vec3> position = std::nullopt);

}  // namespace tf
