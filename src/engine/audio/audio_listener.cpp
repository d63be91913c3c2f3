/*
 * Keeps enabled listeners in the order they were enabled and picks the first active one. A
 * listener that is turned off and on again goes to the back.
 */
#include "engine/audio/audio_listener.h"

#include "engine/core/per_run.h"

#include <algorithm>
#include <vector>

namespace tf {
namespace {

PerRun<std::vector<Ref<AudioListener>>> listeners;

}  // namespace

void AudioListener::Describe(Type<AudioListener>&) {}

AudioListener* AudioListener::Current() {
    for (const Ref<AudioListener>& listener : *listeners)
        if (AudioListener* found = listener.get(); found && found->isActiveAndEnabled()) return found;
    return nullptr;
}

void AudioListener::OnEnable() {
    listeners->emplace_back(this);
}

void AudioListener::OnDisable() {
    // Also clears out references to listeners that are gone.
    std::erase_if(*listeners, [this](const Ref<AudioListener>& listener) { return !listener || listener == this; });
}

}  // namespace tf
