#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace tf {

/// Plays a clip from its object's place: volume, pitch, looping and a mute of its own. Whether it
/// is playing follows the engine's clock, so it is the same with or without a sound device.
class AudioSource final : public Component {
public:
    static void Describe(Type<AudioSource>& type);
    ~AudioSource() override;

    AudioClip* clip() const { return clip_.get(); }
    /// A new clip stops the sound that plays.
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    /// Playback speed, which also raises the tone: 2 is an octave up and lasts half as long.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    /// Silences this source; it plays on and counts as playing.
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    /// 0: heard as if at the listener, whatever its place; 1: placed in the world, fading with distance.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);

    /// Plays the clip from its start (again, if it was playing). Does nothing without a clip or
    /// while the source is disabled or its object inactive.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    bool playOnEnable = false;  // plays from the start whenever the source is enabled: an effect's own sound

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    friend class Audio;
    void Advance(float seconds);
    void Halt();

    Ref<AudioClip> clip_;
    float volume_ = 1;  // 0..1
    float pitch_ = 1;   // times the clip's own speed
    bool loop_ = false;
    bool mute_ = false;
    float spatialBlend_ = 0;  // 0 (beside the listener) .. 1 (at its object's place)

    bool playing_ = false;
    double playhead_ = 0;  // s into the clip, by the engine's clock
    int voice_ = -1;       // the voice of the audio that plays it, or -1
};

}  // namespace tf
