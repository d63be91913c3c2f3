#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/scene/transform.h"
#include "flow/services/audio_pack.h"
#include "framework/timers/singleton_mono.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

/// One pooled sound emitter: an audio source that plays rows of the sound table, at a point or
/// following an object, with a volume coefficient that can fade.
class AudioEmitter : public Component {
public:
    static void Describe(Type<AudioEmitter>& type);

    AudioPack::AudioPlace MyPlace() const { return myPlace; }
    int Priority() const { return priority; }
    AudioSource* source() const { return source_.get(); }

    /// Volume = the drawn volume × `volumeCoefficient`, once; a running fade goes on.
    void SetVolumeCoefficient(float volumeCoefficient);
    /// A linear fade of the volume coefficient over `transitionTime` seconds of game time.
    void TransitionVolumeCoefficient(float volumeCoefficientStart, float volumeCoefficientEnd, float transitionTime);
    void Stop();
    /// A muted source that plays counts as playing.
    bool IsPlaying() const;
    void Mute(bool isMuted);
    void EnableAudio(bool isEnabled);
    bool audioEnabled() const { return audioEnabled_; }

    void SetTransform(glm::vec3 position);
    void SetTransform(Transform& target, glm::vec3 localPosition);

    void Play(const AudioPack::AudioElement& element, glm::vec3 position, bool loop);
    void Play(const AudioPack::AudioElement& element, Transform& target, glm::vec3 localPosition, bool loop);

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void PlayElement(const AudioPack::AudioElement& element, bool loop);

    AudioPack::AudioPlace myPlace = AudioPack::AudioPlace::None;
    Ref<AudioSource> source_;
    int priority = 0;
    Ref<Transform> followTransform;
    glm::vec3 localPosition{0};  // offset in world space, not turned with the target
    bool audioEnabled_ = true;
    float pitchRef = 1, volumeRef = 1;
    float volumeCurrentCoef = 1, volumeTargetCoef = 1, volumeTransitionSpeed = 1;
    bool volumeTransition = false;
};

/// The scene's sound service: a fixed pool of emitters under its object and the sound table. Every
/// sound of the game is played through its static calls by slot.
class AudioManager : public SingletonMono<AudioManager> {
public:
    static void Describe(Type<AudioManager>& type);

    /// Plays the slot's row at a world point; the emitter, or none when there is no manager, no
    /// free emitter or no row for the slot.
    static AudioEmitter* PlayAtPosition(AudioPack::AudioPlace place, glm::vec3 position, bool loop);
    /// The same, the emitter following `target` at a world-space offset.
    static AudioEmitter* PlayAtTransform(AudioPack::AudioPlace place, Transform& target, glm::vec3 localPosition,
                                         bool loop);
    /// Mutes or unmutes every emitter's source.
    static void MuteAudio(bool isMuted);
    /// Lets the emitters start sounds again, or stops them from starting any and mutes them.
    static void EnableAudio(bool isEnabled);

    const std::vector<Ref<AudioEmitter>>& emitters() const { return emitters_; }

    Ref<AudioPack> audioPack;
    /// The run keeps its first manager, with its pool and the music on it, across scene loads; a
    /// later copy of it (the next level's) removes itself before it wakes.
    bool keepAcrossLoads = false;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    AudioEmitter* FindEmitter(int priority) const;

    std::vector<Ref<AudioEmitter>> emitters_;
    bool duplicate_ = false;
};

}  // namespace tf
