#include "flow/world/breakable.h"

#include "engine/core/codec.h"
#include "engine/scene/transform.h"
#include "flow/services/audio_manager.h"

namespace tf {

void Breakable::Describe(Type<Breakable>& type) {
    type.Field("audioPlace", &Breakable::audioPlace);
    type.Field("broken", &Breakable::broken);
}

void Breakable::Break(glm::vec3 pos, glm::vec3 impulse) {
    if (broken) return;
    broken = true;
    if (audioPlace != AudioPack::AudioPlace::None)
        AudioManager::PlayAtPosition(audioPlace, transform().position(), false);
    BreakVirtual(pos, impulse);
}

}  // namespace tf
