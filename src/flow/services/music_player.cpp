#include "flow/services/music_player.h"

#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/type.h"
#include "flow/services/audio_manager.h"

namespace tf {
namespace {

PerRun<bool> started;

}  // namespace

void MusicPlayer::Describe(Type<MusicPlayer>& type) {
    type.Field("atPlace", &MusicPlayer::atPlace);
    type.Field("volumeMinK", &MusicPlayer::volumeMinK);
    type.Field("volumeDefaultK", &MusicPlayer::volumeDefaultK);
    type.Field("transitionTimeIn", &MusicPlayer::transitionTimeIn);
    type.Field("transitionTimeOut", &MusicPlayer::transitionTimeOut);
    type.Action("PlayTheMusic", &MusicPlayer::PlayTheMusic);
    type.Action("GoSilent", &MusicPlayer::GoSilent);
    type.Action("GoNormal", &MusicPlayer::GoNormal);
}

bool MusicPlayer::musicStarted() {
    return *started;
}

void MusicPlayer::PlayTheMusic() {
    // Switching the sound back on calls this again; the loop from before must not play on beside
    // the new one.
    if (AudioEmitter* previous = musicEmitter_.get(); previous && previous->MyPlace() == atPlace) previous->Stop();
    musicEmitter_ = Ref<AudioEmitter>(AudioManager::PlayAtPosition(atPlace, glm::vec3(0), true));
}

void MusicPlayer::PlayTheMusicOnce() {
    if (*started) return;
    PlayTheMusic();
    *started = true;
}

void MusicPlayer::GoSilent() {
    if (AudioEmitter* emitter = musicEmitter_.get())
        emitter->TransitionVolumeCoefficient(volumeDefaultK, volumeMinK, transitionTimeIn);
}

void MusicPlayer::GoNormal() {
    if (AudioEmitter* emitter = musicEmitter_.get())
        emitter->TransitionVolumeCoefficient(volumeMinK, volumeDefaultK, transitionTimeOut);
}

}  // namespace tf
