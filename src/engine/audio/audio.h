#pragma once

#include "engine/application.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <vector>

namespace tf {

class AudioClip;
class AudioSource;

/// Where the mix goes: the system's sound device, a loopback device that a test reads, or nowhere.
enum class AudioOutput { Device, Loopback, None };

/// The application's sound: the output device, a pool of voices that playing sources borrow, the
/// listener, the global mute and volume. Without a device the game plays on in silence: sources
/// still start and end on time, by the engine's clock.
class Audio final : public Service {
public:
    static constexpr int kVoiceCount = 32;
    /// Units within which a fully spatial source plays at full volume; farther it fades.
    static constexpr float kFullVolumeDistance = 20;
    static constexpr float kMaxDistance = 200;

    Audio();
    ~Audio() override;

    /// The application's audio, or nullptr when there is none.
    static Audio* Find();

    /// The switch of the settings screen: silences everything, sources play on.
    static void SetMuted(bool muted);
    static bool muted();
    /// The master volume, 0..1.
    static void SetVolume(float volume);
    static float volume();

    /// Closes the output in use and opens another; when a device cannot be opened, plays on in
    /// silence. Sources that are playing go silent until they play again.
    void Open(AudioOutput output);
    AudioOutput output() const { return output_; }
    /// Whether anything can be heard: an output is open.
    bool audible() const;

    /// For a loopback output only: mixes the next `stereo.size() / 2` frames, two channels
    /// interleaved, at `kSampleRate`.
    void Render(std::span<float> stereo);

    /// Per frame, before the game's own code: moves the playback clocks on by real frame time
    /// (sound plays at its own speed whatever the time scale), and ends sources that are done.
    void Advance(float seconds);
    /// Per frame, after the game's own code: places the listener and the sources.
    void Sync();

private:
    friend class AudioSource;
    struct Backend;

    void Close();
    void StartPlaying(AudioSource& source);
    void StopPlaying(AudioSource& source);
    /// Gives the source a voice playing its clip; false when no voice is free or none exists.
    bool StartVoice(AudioSource& source);
    void ReleaseVoice(AudioSource& source);
    void UpdateVoice(const AudioSource& source);
    void PauseVoice(const AudioSource& source, bool paused);
    void Place(const AudioSource& source);
    unsigned BufferOf(const AudioClip& clip);
    void ApplyListenerGain();

    std::unique_ptr<Backend> backend_;
    AudioOutput output_ = AudioOutput::None;
    std::vector<Ref<AudioSource>> playing_;
    glm::vec3 listenerPosition_{0};
    glm::quat listenerRotation_{1, 0, 0, 0};
    bool muted_ = false;
    float volume_ = 1;
};

}  // namespace tf
