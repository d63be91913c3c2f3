/*
 * Settles where an interface sound is heard and passes it to the audio manager.
 */
#include "ui/hud/ui_sound.h"

#include "engine/scene/transform.h"
#include "flow/services/audio_manager.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"

namespace tf {

void PlayUiSound(AudioPack::AudioPlace place, std::optional<glm::vec3> position) {
    if (!position) {
        // The player is asked for only when the connector exists; otherwise the origin is used.
        Character* agent = GameConnector::instance() ? GameConnector::Player() : nullptr;
        position = agent ? agent->transform().position() : glm::vec3(0);
    }
    AudioManager::PlayAtPosition(place, *position, false);
}

}  // namespace tf
