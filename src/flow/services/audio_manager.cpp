/*
 * Plays the game's sounds through a fixed pool of emitters. A static play call looks up the slot's
 * row in the sound table, picks an emitter by priority and hands it the row; the emitter draws
 * clip, volume and pitch, then follows its target and fades in its late-frame step. The manager
 * collects the pool from its children when created, so it has no emitters to offer before that.
 * With keepAcrossLoads set, the first manager outlives its scene and later copies remove
 * themselves.
 */
#include "flow/services/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/dlog.h"

#include <fmt/format.h>

#include <cmath>

namespace tf {
namespace {

constexpr float kInstantFade = 0.001f;  // s; a fade shorter than this applies at once

PerRun<Ref<AudioManager>> keptManager;

}  // namespace

void AudioEmitter::Describe(Type<AudioEmitter>& type) {
    type.Field("localPosition", &AudioEmitter::localPosition);
}

void AudioEmitter::OnCreate() {
    source_ = Ref<AudioSource>(object().Get<AudioSource>());
}

// Scales the volume drawn at the last play, not the current one, so repeated calls do not
// compound: a drawn 0.8 with coefficient 0.5 gives 0.4 however often it is called.
void AudioEmitter::SetVolumeCoefficient(float volumeCoefficient) {
    if (AudioSource* s = source_.get()) s->SetVolume(volumeRef * volumeCoefficient);
}

void AudioEmitter::TransitionVolumeCoefficient(float volumeCoefficientStart, float volumeCoefficientEnd,
                                               float transitionTime) {
    // Also keeps a zero time from reaching the division below.
    if (transitionTime < kInstantFade) {
        volumeTransition = false;
        SetVolumeCoefficient(volumeCoefficientEnd);
        return;
    }
    volumeCurrentCoef = volumeCoefficientStart;
    volumeTargetCoef = volumeCoefficientEnd;
    // Stored as a rate without sign; OnLateFrame takes the direction from the remaining distance.
    // Fading from 1 to 0.25 over 3 s gives 0.25 per second.
    volumeTransitionSpeed = std::abs(volumeCoefficientEnd - volumeCoefficientStart) / transitionTime;
    volumeTransition = true;
}

void AudioEmitter::Stop() {
    if (AudioSource* s = source_.get()) s->Stop();
}

bool AudioEmitter::IsPlaying() const {
    const AudioSource* s = source_.get();
    return s && s->isPlaying();
}

void AudioEmitter::Mute(bool isMuted) {
    if (AudioSource* s = source_.get()) s->SetMute(isMuted);
}

// The flag keeps PlayElement from starting anything new, while a sound already playing runs on
// muted instead of being stopped.
void AudioEmitter::EnableAudio(bool isEnabled) {
    audioEnabled_ = isEnabled;
    Mute(!isEnabled);
}

void AudioEmitter::SetTransform(glm::vec3 position) {
    // Without this, OnLateFrame would pull the emitter back to the target of an earlier sound.
    followTransform = {};
    transform().SetPosition(position);
}

void AudioEmitter::SetTransform(Transform& target, glm::vec3 offset) {
    // The emitter is not moved here; OnLateFrame places it at the target plus the offset.
    followTransform = Ref<Transform>(&target);
    localPosition = offset;
}

void AudioEmitter::Play(const AudioPack::AudioElement& element, glm::vec3 position, bool loop) {
    SetTransform(position);
    PlayElement(element, loop);
}

void AudioEmitter::Play(const AudioPack::AudioElement& element, Transform& target, glm::vec3 offset, bool loop) {
    SetTransform(target, offset);
    PlayElement(element, loop);
}

void AudioEmitter::PlayElement(const AudioPack::AudioElement& element, bool loop) {
    AudioSource* s = source_.get();
    if (!audioEnabled_ || !enabled() || !s) return;
    priority = element.priority;
    myPlace = element.place;
    if (!element.GetClip()) return;
    s->SetClip(element.GetClip());
    // Overwrites a coefficient applied with SetVolumeCoefficient before the play, so callers set
    // it afterwards.
    s->SetVolume(element.GetVolume());
    s->SetPitch(element.GetPitch());
    s->SetLoop(loop);
    s->Play();
    s->SetMute(element.Muted());
    pitchRef = s->pitch();
    // Read back after SetVolume, because later coefficients multiply this sound's own random
    // volume.
    volumeRef = s->volume();
}

void AudioEmitter::OnLateFrame() {
    // Comes before the early return so that following works whether or not a fade is running.
    if (Transform* target = followTransform.get()) transform().SetPosition(target->position() + localPosition);
    if (!volumeTransition) return;
    const float d = volumeTargetCoef - volumeCurrentCoef;
    const float step = Time::deltaTime() * volumeTransitionSpeed;
    // Less than one step remains, so the coefficient lands exactly on the target instead of
    // overshooting and swinging back.
    if (std::abs(d) < step) {
        volumeTransition = false;
        volumeCurrentCoef = volumeTargetCoef;
    } else {
        volumeCurrentCoef += d > 0 ? step : -step;
    }
    if (AudioSource* s = source_.get()) s->SetVolume(volumeRef * volumeCurrentCoef);
}

void AudioManager::Describe(Type<AudioManager>& type) {
    type.Field("audioPack", &AudioManager::audioPack).Required();
    type.Field("keepAcrossLoads", &AudioManager::keepAcrossLoads);
}

// Settles first whether this copy stays, and only a manager that stays collects emitters and
// prepares the sound table.
void AudioManager::OnCreate() {
    if (keepAcrossLoads) {
        if (AudioManager* kept = keptManager->get(); kept && kept != this) {
            // The run's pool lives on from an earlier scene: this copy goes before it wakes.
            duplicate_ = true;
            object().SetActive(false);
            SceneObject::Destroy(object());
            return;
        }
        // Detached first, so that the kept object does not hang under a parent belonging to the
        // scene.
        transform().SetParent(nullptr);
        SceneObject::DontDestroyOnLoad(object());
        *keptManager = Ref<AudioManager>(this);
    }
    emitters_.clear();
    for (AudioEmitter* emitter : object().GetAllInChildren<AudioEmitter>()) emitters_.emplace_back(emitter);
    if (AudioPack* pack = audioPack.get()) pack->Init();
}

void AudioManager::OnEnable() {
    if (duplicate_) return;
    SingletonMono::OnEnable();
}

// Takes any idle emitter first, then the first busy one whose priority is no higher than the
// row's. With busy emitters at 3 and 1, a row of 2 cuts off the second; a row of 3 takes the
// first, since pool order decides and not the lowest priority. Null means every emitter is busy
// with something more important.
AudioEmitter* AudioManager::FindEmitter(int rowPriority) const {
    for (const Ref<AudioEmitter>& emitter : emitters_)
        if (AudioEmitter* e = emitter.get(); e && !e->IsPlaying()) return e;
    for (const Ref<AudioEmitter>& emitter : emitters_)
        if (AudioEmitter* e = emitter.get(); e && e->Priority() <= rowPriority) return e;
    return nullptr;
}

AudioEmitter* AudioManager::PlayAtPosition(AudioPack::AudioPlace place, glm::vec3 position, bool loop) {
    AudioManager* manager = instance().get();
    if (!manager) return nullptr;
    const AudioPack::AudioElement* row = manager->audioPack ? manager->audioPack->GetElement(place) : nullptr;
    AudioEmitter* emitter = nullptr;
    if (!row)
        DLog::Error({}, "No audio element for place {}", AudioPlaceName(place));
    else
        emitter = manager->FindEmitter(row->priority);
    // A missing row also ends here, after its error has been logged. PlayAtTransform differs: it
    // returns without a message when no emitter is free.
    if (!emitter) {
        DLog::Log({}, "Can't set for {}", AudioPlaceName(place));
        return nullptr;
    }
    emitter->Play(*row, position, loop);
    // The emitter is returned even if it started nothing, as when audio is disabled or the row
    // gave no clip.
    return emitter;
}

AudioEmitter* AudioManager::PlayAtTransform(AudioPack::AudioPlace place, Transform& target, glm::vec3 localPosition,
                                            bool loop) {
    AudioManager* manager = instance().get();
    if (!manager) return nullptr;
    const AudioPack::AudioElement* row = manager->audioPack ? manager->audioPack->GetElement(place) : nullptr;
    if (!row) {
        DLog::Error({}, "No audio element for place {}", AudioPlaceName(place));
        return nullptr;
    }
    AudioEmitter* emitter = manager->FindEmitter(row->priority);
    if (!emitter) return nullptr;
    emitter->Play(*row, target, localPosition, loop);
    return emitter;
}

// Acts on the sources as they are now: the next play sets the mute from its own row again.
// EnableAudio is the call that holds back new sounds.
void AudioManager::MuteAudio(bool isMuted) {
    if (AudioManager* manager = instance().get())
        for (const Ref<AudioEmitter>& emitter : manager->emitters_)
            if (AudioEmitter* e = emitter.get()) e->Mute(isMuted);
}

void AudioManager::EnableAudio(bool isEnabled) {
    if (AudioManager* manager = instance().get())
        for (const Ref<AudioEmitter>& emitter : manager->emitters_)
            if (AudioEmitter* e = emitter.get()) e->EnableAudio(isEnabled);
}

}  // namespace tf
