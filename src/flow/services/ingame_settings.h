#pragma once

#include "engine/core/event.h"
#include "framework/timers/singleton_mono.h"

namespace tf {

/// The sound and vibration switches of the settings panel, kept in the store.
class IngameSettings : public SingletonMono<IngameSettings> {
public:
    static void Describe(Type<IngameSettings>& type);

    static constexpr const char* SOUND_MUTED = "kSoundMuted";
    static constexpr const char* VIBRO_MUTED = "kVibroMuted";

    /// Reads both switches from the store and applies them.
    void Init();
    void SwitchSound();
    void SwitchVibro();
    /// Revokes privacy consent where it applies.
    void RevokeConsent();

    bool SoundMuted() const { return soundMuted_; }
    bool VibroMuted() const { return vibroMuted_; }
    bool soundEnabledFromStart() const { return soundEnabledFromStart_; }

    /// Raised with the new muted state.
    Event<bool> EventSoundMuted;
    Event<bool> EventVibroMuted;

protected:
    void OnStart() override;

private:
    bool soundEnabledFromStart_ = false;
    bool soundMuted_ = false;
    bool vibroMuted_ = false;
};

}  // namespace tf
