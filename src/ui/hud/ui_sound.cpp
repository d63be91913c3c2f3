#include "ui/hud/ui_sound.h"

namespace tf {

void PlayUiSound(UiSound sound, std::optional<glm::vec3> position) {
    // The game's sound player plays these by their place; until it is in the scene they are silent.
    (void)sound;
    (void)position;
}

}  // namespace tf
