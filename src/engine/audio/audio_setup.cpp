#include "engine/audio/audio_setup.h"

#include "engine/application.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"

namespace tf {

void RegisterAudioTypes() {
    RegisterRecipeEnums();
    Types::Register<AudioClip>("AudioClip");
    Types::Register<AudioSource>("AudioSource");
    Types::Register<AudioListener>("AudioListener");
}

void InstallAudio(Application& application) {
    // Without a window there is nobody to hear: tests open the loopback output themselves.
    const AudioOutput output = application.options().headless ? AudioOutput::None : AudioOutput::Device;
    application.AddService(std::make_unique<Audio>()).Open(output);
    // The hooks look the service up each time, so that a test may open another output.
    application.AddPhaseHook(Phase::Input, "sound clock", [] {
        if (Audio* audio = Audio::Find()) audio->Advance(Time::unscaledDeltaTime());
    });
    application.AddPhaseHook(Phase::LayoutAndDraw, "sound sources", [] {
        if (Audio* audio = Audio::Find()) audio->Sync();
    });
}

}  // namespace tf
