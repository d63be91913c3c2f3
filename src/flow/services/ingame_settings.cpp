#include "flow/services/ingame_settings.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "flow/services/audio_manager.h"
#include "flow/services/music_player.h"
#include "flow/services/singleton_haptic.h"
#include "flow/services/tess_wrapper.h"

namespace tf {

void IngameSettings::Describe(Type<IngameSettings>& type) {
    type.Action("SwitchSound", &IngameSettings::SwitchSound);
    type.Action("SwitchVibro", &IngameSettings::SwitchVibro);
    type.Action("RevokeConsent", &IngameSettings::RevokeConsent);
}

void IngameSettings::OnStart() {
    Init();
}

void IngameSettings::Init() {
    PrefStore& prefs = Application::Get().prefs();
    soundMuted_ = prefs.GetInt(SOUND_MUTED, 0) == 1;
    if (soundMuted_)
        AudioManager::EnableAudio(false);
    else
        soundEnabledFromStart_ = true;
    vibroMuted_ = prefs.GetInt(VIBRO_MUTED, 0) == 1;
    SingletonHaptic::hasHaptic() = !vibroMuted_;
}

void IngameSettings::SwitchSound() {
    soundMuted_ = !soundMuted_;
    EventSoundMuted.Invoke(soundMuted_);
    Application::Get().prefs().SetInt(SOUND_MUTED, soundMuted_ ? 1 : 0);
    if (!soundEnabledFromStart_) {
        AudioManager::EnableAudio(true);
        soundEnabledFromStart_ = true;
        if (MusicPlayer* music = MusicPlayer::instance().get()) music->PlayTheMusic();
    } else {
        AudioManager::MuteAudio(soundMuted_);
        AudioManager::EnableAudio(false);
        soundEnabledFromStart_ = false;
    }
}

void IngameSettings::SwitchVibro() {
    vibroMuted_ = !vibroMuted_;
    EventVibroMuted.Invoke(vibroMuted_);
    Application::Get().prefs().SetInt(VIBRO_MUTED, vibroMuted_ ? 1 : 0);
    SingletonHaptic::hasHaptic() = !vibroMuted_;
}

void IngameSettings::RevokeConsent() {
    if (TessWrapper::isGdprApplicable()) TessWrapper::RevokeGdprConsent();
}

}  // namespace tf
