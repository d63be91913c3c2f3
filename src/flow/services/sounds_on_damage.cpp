/*
 * Holds two sound components. SoundsOnDamage listens to its object's damage receiver and plays
 * through AudioManager at the object's position, while SoundPlayer sets up the object's own
 * AudioSource from a numbered list of clips.
 */
#include "flow/services/sounds_on_damage.h"

#include "enemies/damage/damageable2.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "flow/services/audio_manager.h"

namespace tf {

void SoundsOnDamage::Describe(Type<SoundsOnDamage>&) {}

void SoundsOnDamage::OnStart() {
    Damageable2* damageable = object().Get<Damageable2>();
    // An object without a Damageable2 stays silent.
    if (!damageable) return;
    // The position is read when the event fires, so the sound follows a moving object.
    damageable->EventDamage.Add(*this, [this](float, glm::vec3) {
        AudioManager::PlayAtPosition(AudioPack::AudioPlace::Enemy_Hit, transform().position(), false);
    });
    damageable->EventDeath.Add(*this, [this](float, glm::vec3) {
        AudioManager::PlayAtPosition(AudioPack::AudioPlace::Enemy_Death, transform().position(), false);
    });
}

void SoundPlayer::Sound::Describe(Type<Sound>& type) {
    type.Field("clip", &Sound::clip);
    type.Field("volume", &Sound::volume);
    type.Field("pitch", &Sound::pitch);
}

void SoundPlayer::Describe(Type<SoundPlayer>& type) {
    type.Field("sounds", &SoundPlayer::sounds);
}

void SoundPlayer::OnCreate() {
    _source = Ref<AudioSource>(object().Get<AudioSource>());
}

void SoundPlayer::PlaySound(int n) {
    if (disableSounds) return;
    AudioSource* source = _source.get();
    // With three sounds, n may be 0 to 2; the sign is tested before the cast, which would turn -1
    // into a huge index.
    if (!source || n < 0 || static_cast<std::size_t>(n) >= sounds.size()) return;
    const Sound& sound = sounds[static_cast<std::size_t>(n)];
    source->SetClip(sound.clip.get());
    source->SetVolume(sound.volume);
    source->SetPitch(sound.pitch);
    source->Play();
}

}  // namespace tf
