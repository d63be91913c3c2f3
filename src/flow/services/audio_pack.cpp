/*
 * Holds the lookups and random draws behind each sound: the manager asks for a slot's row, and the
 * emitter then draws a clip, a volume and a pitch from it. Solo is worked out ahead of time by
 * Init into a flag on each row, so changing solo has no effect on muting until Init runs again.
 */
#include "flow/services/audio_pack.h"

#include "engine/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"

#include <algorithm>

namespace tf {

void AudioPack::AudioElement::Describe(Type<AudioElement>& type) {
    type.Field("place", &AudioElement::place).Required();
    type.Field("clips", &AudioElement::clips).Required();
    type.Field("priority", &AudioElement::priority);
    type.Field("volumeMin", &AudioElement::volumeMin);
    type.Field("volumeMax", &AudioElement::volumeMax);
    type.Field("pitchMin", &AudioElement::pitchMin);
    type.Field("pitchMax", &AudioElement::pitchMax);
    type.Field("solo", &AudioElement::solo);
    type.Field("mute", &AudioElement::mute);
}

AudioClip* AudioPack::AudioElement::GetClip() const {
    // An emitter given no clip starts nothing.
    if (clips.empty()) return nullptr;
    // The pick is used directly as an index, so this relies on Range leaving out its upper bound:
    // three clips need 0 to 2.
    const int pick = Application::Get().random().Range(0, static_cast<int>(clips.size()));
    return clips[static_cast<std::size_t>(pick)].get();
}

float AudioPack::AudioElement::GetVolume() const {
    return Application::Get().random().Range(volumeMin, volumeMax);
}

float AudioPack::AudioElement::GetPitch() const {
    return Application::Get().random().Range(pitchMin, pitchMax);
}

void AudioPack::Describe(Type<AudioPack>& type) {
    type.Field("sounds", &AudioPack::sounds);
    type.Action("DisableAllSolo", &AudioPack::DisableAllSolo);
}

void AudioPack::Init() {
    const bool anySolo = std::ranges::any_of(sounds, [](const AudioElement& row) { return row.solo; });
    // With one solo row among three, the other two are flagged; with none, every flag is cleared,
    // which undoes an earlier Init.
    for (AudioElement& row : sounds) row.mutedFromSolo = anySolo && !row.solo;
}

// If a slot is listed twice, the later row is never reached.
const AudioPack::AudioElement* AudioPack::GetElement(AudioPlace place) const {
    for (const AudioElement& row : sounds)
        if (row.place == place) return &row;
    return nullptr;
}

void AudioPack::DisableAllSolo() {
    for (AudioElement& row : sounds) row.solo = false;
}

std::string_view AudioPlaceName(AudioPack::AudioPlace place) {
    return EnumName(place);
}

}  // namespace tf
