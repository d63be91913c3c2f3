/*
 * Keeps a source's playback state on the engine's clock and passes changes to its voice, if it has
 * one. Play resets through Halt, then registers with Audio and asks for a voice; the answer is
 * ignored, since an unheard source still counts as playing. Audio calls Advance each frame until
 * Halt ends the sound.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/core/codec.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

// Playback clocks add up frame times; this keeps 30 frames of 1/60 s from falling short of 0.5 s.
constexpr double kEndTolerance = 1e-6;

}  // namespace

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip_);
    type.Field("volume", &AudioSource::volume_);
    type.Field("pitch", &AudioSource::pitch_);
    type.Field("loop", &AudioSource::loop_);
    type.Field("mute", &AudioSource::mute_);
    type.Field("spatialBlend", &AudioSource::spatialBlend_);
    type.Field("playOnEnable", &AudioSource::playOnEnable);
}

AudioSource::~AudioSource() {
    Halt();
}

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the same clip again leaves its sound playing.
    if (clip_ == clip) return;
    Stop();
    clip_ = Ref<AudioClip>(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (Audio* audio = Audio::Find(); audio && voice_ >= 0) audio->UpdateVoice(*this);
}

void AudioSource::SetPitch(float pitch) {
    // Negative speeds become 0, which holds the playhead still, so such a source does not reach
    // its end.
    pitch_ = std::max(pitch, 0.0f);
    if (Audio* audio = Audio::Find(); audio && voice_ >= 0) audio->UpdateVoice(*this);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (Audio* audio = Audio::Find(); audio && voice_ >= 0) audio->UpdateVoice(*this);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (Audio* audio = Audio::Find(); audio && voice_ >= 0) audio->UpdateVoice(*this);
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
    if (Audio* audio = Audio::Find(); audio && voice_ >= 0) audio->Place(*this);
}

void AudioSource::Play() {
    AudioClip* clip = clip_.get();
    if (!clip || !isActiveAndEnabled()) return;
    clip->samples();  // a clip that cannot be made throws here, before anything changes
    Halt();
    playing_ = true;
    playhead_ = 0;
    if (Audio* audio = Audio::Find()) {
        audio->StartPlaying(*this);
        audio->StartVoice(*this);
    }
}

void AudioSource::Stop() {
    Halt();
}

// Every way to end a sound comes through here, and repeated calls do no harm. The voice is
// released before voice_ is cleared, because ReleaseVoice needs the index.
void AudioSource::Halt() {
    if (Application::Exists())
        if (Audio* audio = Audio::Find()) {
            audio->ReleaseVoice(*this);
            if (playing_) audio->StopPlaying(*this);
        }
    voice_ = -1;
    playing_ = false;
    playhead_ = 0;
}

void AudioSource::Advance(float seconds) {
    if (!playing_) return;
    const AudioClip* clip = clip_.get();
    if (!clip) return Halt();
    const double length = clip->length();
    // Pitch scales the time: at pitch 2, a frame of 0.5 s moves the playhead by 1 s.
    playhead_ += static_cast<double>(seconds) * pitch_;
    if (loop_) {
        // Keeps the overshoot, so a 2 s loop at 2.25 s goes on from 0.25 s. An empty clip is
        // skipped, as fmod by zero gives NaN.
        if (length > 0) playhead_ = std::fmod(playhead_, length);
    } else if (playhead_ + kEndTolerance >= length) {
        Halt();
    }
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Halt();
}

void AudioSource::OnDestroy() {
    Halt();
}

void AudioSource::OnApplicationPause(bool paused) {
    if (Audio* audio = Audio::Find(); audio && voice_ >= 0) audio->PauseVoice(*this, paused);
}

}  // namespace tf
