#pragma once

#include "engine/core/object.h"
#include "flow/services/audio_pack.h"
#include "framework/timers/singleton_mono.h"

namespace tf {

class AudioEmitter;

/// Starts the looping music once per run and ducks it while the level is not in play.
class MusicPlayer : public SingletonMono<MusicPlayer> {
public:
    static void Describe(Type<MusicPlayer>& type);

    /// Starts the music on an emitter of the sound pool. A loop this player started before and
    /// that still plays is stopped first, so there is only ever one.
    void PlayTheMusic();
    /// Starts the music unless it was started already in this run.
    void PlayTheMusicOnce();
    /// Fades the music down to its ducked volume.
    void GoSilent();
    /// Fades the music back up.
    void GoNormal();

    AudioEmitter* musicEmitter() const { return musicEmitter_.get(); }
    static bool musicStarted();

    AudioPack::AudioPlace atPlace = AudioPack::AudioPlace::Music;
    float volumeMinK = 0.25f;
    float volumeDefaultK = 1;
    float transitionTimeIn = 0.33f;   // s
    float transitionTimeOut = 0.33f;  // s

private:
    Ref<AudioEmitter> musicEmitter_;
};

}  // namespace tf
