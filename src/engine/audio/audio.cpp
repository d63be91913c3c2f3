/*
 * Plays sources through OpenAL, with a pool of voices that sources borrow by index. A source joins
 * playing_ through StartPlaying and may get a voice from StartVoice; its own clock decides when it
 * ends, so one without a voice still runs its course. Each frame Advance moves those clocks and
 * Sync then places the voices around the listener. Without a backend the voice methods return
 * early, so the bookkeeping goes on in silence.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/transform.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

namespace tf {

/// The OpenAL side: device, context, the voices and the buffers of the clips played so far.
struct Audio::Backend {
    struct Buffer {
        ALuint id = 0;
        const float* data = nullptr;  // the samples it was made from, to notice a rebuilt clip
        std::size_t size = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::vector<ALuint> voices;
    // Runs parallel to voices: a source's voice_ is the index into both.
    std::vector<Ref<AudioSource>> owners;  // per voice; empty when free
    std::unordered_map<std::uint64_t, Buffer> buffers;
    // An old buffer may still be attached to a voice, and OpenAL refuses to delete a buffer in
    // use.
    std::vector<ALuint> retired;  // buffers of rebuilt clips, freed on close

    // The order matters: voices let go of their buffers before either is deleted, and both go
    // while the context is still current. The context goes before its device. A half-opened
    // backend ends here too, hence the checks for empty lists and null pointers.
    ~Backend() {
        for (ALuint voice : voices) {
            alSourceStop(voice);
            alSourcei(voice, AL_BUFFER, 0);
        }
        if (!voices.empty()) alDeleteSources(static_cast<ALsizei>(voices.size()), voices.data());
        for (const auto& [key, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
        if (!retired.empty()) alDeleteBuffers(static_cast<ALsizei>(retired.size()), retired.data());
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

namespace {

// Packs the slot into the upper 32 bits and the generation into the lower: slot 3, generation 2
// gives 3 * 2^32 + 2. A later object in the same slot with another generation thus gets a key of
// its own.
std::uint64_t KeyOf(const Object& object) {
    return (static_cast<std::uint64_t>(object.slot()) << 32) | object.generation();
}

float VoiceGain(const AudioSource& source) {
    return source.mute() ? 0.0f : source.volume();
}

}  // namespace

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// Backend.
Audio::Audio() = default;

Audio::~Audio() {
    Close();
}

Audio* Audio::Find() {
    return Application::Exists() ? Application::Get().FindService<Audio>() : nullptr;
}

// Without an audio service the setting is dropped, and muted() reports false.
void Audio::SetMuted(bool muted) {
    if (Audio* audio = Find()) {
        audio->muted_ = muted;
        audio->ApplyListenerGain();
    }
}

bool Audio::muted() {
    const Audio* audio = Find();
    return audio && audio->muted_;
}

void Audio::SetVolume(float volume) {
    if (Audio* audio = Find()) {
        audio->volume_ = std::clamp(volume, 0.0f, 1.0f);
        audio->ApplyListenerGain();
    }
}

float Audio::volume() {
    const Audio* audio = Find();
    return audio ? audio->volume_ : 1.0f;
}

bool Audio::audible() const {
    return backend_ != nullptr;
}

// Takes the voice index from each playing source, since it points into a pool that is about to go.
// The sources stay in playing_, so their clocks run on and they still end on time.
void Audio::Close() {
    for (const Ref<AudioSource>& ref : playing_)
        if (AudioSource* source = ref.get()) source->voice_ = -1;
    backend_.reset();
    output_ = AudioOutput::None;
}

// Builds into a local backend and hands it to backend_ only once everything has worked. An early
// return or a throw therefore frees the partial one through its destructor and leaves the output
// at None, as Close set it. A loopback that fails throws, while a missing sound device is only
// logged.
void Audio::Open(AudioOutput output) {
    Close();
    if (output == AudioOutput::None) return;
    auto backend = std::make_unique<Backend>();
    std::vector<ALCint> attributes;
    if (output == AudioOutput::Loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            throw std::runtime_error("this OpenAL has no loopback device");
        // Extension functions are not linked directly; they are looked up by name at run time.
        auto openLoopback =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        backend->renderSamples =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        backend->device = openLoopback(nullptr);
        if (!backend->device || !backend->renderSamples) throw std::runtime_error("cannot open a loopback device");
        backend->loopback = true;
        // Pairs of attribute and value. Stereo floats match the span that Render fills.
        attributes = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      kSampleRate,
                      ALC_HRTF_SOFT,
                      ALC_FALSE};
    } else {
        backend->device = alcOpenDevice(nullptr);
        if (!backend->device) {
            Log::Info("No sound device: the game plays on in silence.");
            return;
        }
    }
    // Many sounds at once must not clip the mix either.
    if (alcIsExtensionPresent(backend->device, "ALC_SOFT_output_limiter"))
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
    // OpenAL reads the attribute list up to a zero.
    attributes.push_back(0);
    backend->context = alcCreateContext(backend->device, attributes.data());
    if (!backend->context || !alcMakeContextCurrent(backend->context)) {
        if (output == AudioOutput::Loopback) throw std::runtime_error("cannot mix into the loopback device");
        Log::Info("The sound device would not start: the game plays on in silence.");
        return;
    }
    // With the distances set below, gain is 20 / distance between 20 and 200 units: 0.5 at 40 and
    // 0.1 at 200. Clamping keeps it at 1 nearer than that and at 0.1 farther away.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    for (int i = 0; i < kVoiceCount; ++i) {
        ALuint voice = 0;
        // Clears any earlier error, so that the check below sees only this alGenSources. A device
        // that offers fewer voices than kVoiceCount just gets a smaller pool.
        alGetError();
        alGenSources(1, &voice);
        if (alGetError() != AL_NO_ERROR) break;
        // Every voice is placed relative to the listener, which this class works out itself.
        alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(voice, AL_REFERENCE_DISTANCE, kFullVolumeDistance);
        alSourcef(voice, AL_MAX_DISTANCE, kMaxDistance);
        alSourcef(voice, AL_ROLLOFF_FACTOR, 1);
        backend->voices.push_back(voice);
    }
    backend->owners.resize(backend->voices.size());
    backend_ = std::move(backend);
    output_ = output;
    ApplyListenerGain();
}

void Audio::Render(std::span<float> stereo) {
    if (!backend_ || !backend_->loopback) throw std::logic_error("only a loopback output can be rendered");
    // The count is in frames, not floats: a span of 960 floats takes 480 frames.
    backend_->renderSamples(backend_->device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

// The listener's gain scales every voice at once. The mute is kept apart from the volume, so
// unmuting brings the old volume back.
void Audio::ApplyListenerGain() {
    if (backend_) alListenerf(AL_GAIN, muted_ ? 0.0f : volume_);
}

void Audio::Advance(float seconds) {
    // Voices are paused with the application, so the clocks must stand still as well.
    if (Application::Exists() && Application::Get().paused()) return;
    // Works on a copy, because a source that reaches its end calls StopPlaying, which erases from
    // playing_ during the loop.
    const std::vector<Ref<AudioSource>> playing = playing_;
    for (const Ref<AudioSource>& ref : playing)
        if (AudioSource* source = ref.get()) source->Advance(seconds);
    // Drops references to sources that no longer exist.
    std::erase_if(playing_, [](const Ref<AudioSource>& ref) { return !ref; });
}

void Audio::Sync() {
    listenerPosition_ = glm::vec3(0);
    listenerRotation_ = glm::quat(1, 0, 0, 0);
    if (const AudioListener* listener = AudioListener::Current()) {
        listenerPosition_ = listener->transform().position();
        listenerRotation_ = listener->transform().rotation();
    }
    if (!backend_) return;
    for (const Ref<AudioSource>& ref : playing_)
        if (const AudioSource* source = ref.get(); source && source->voice_ >= 0) Place(*source);
}

// Keeps each source in the list once, or its clock would advance twice per frame.
void Audio::StartPlaying(AudioSource& source) {
    if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end()) playing_.emplace_back(&source);
}

void Audio::StopPlaying(AudioSource& source) {
    std::erase_if(playing_, [&](const Ref<AudioSource>& ref) { return !ref || ref == &source; });
}

// Takes the first voice without an owner. The source must have given up its previous voice, or
// that one would stay taken; Play calls Halt first for this.
bool Audio::StartVoice(AudioSource& source) {
    if (!backend_ || !source.clip()) return false;
    Backend& backend = *backend_;
    std::size_t free = 0;
    while (free < backend.owners.size() && backend.owners[free]) ++free;
    if (free == backend.owners.size()) return false;  // every voice is busy: this one plays unheard
    const ALuint voice = backend.voices[free];
    // OpenAL does not let the buffer of a playing voice be changed.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(BufferOf(*source.clip())));
    backend.owners[free] = Ref<AudioSource>(&source);
    // Must be set before UpdateVoice and Place, which do nothing while the index is negative.
    source.voice_ = static_cast<int>(free);
    UpdateVoice(source);
    Place(source);
    alSourcePlay(voice);
    if (Application::Get().paused()) alSourcePause(voice);
    return true;
}

// Detaches the buffer as well as stopping the voice, then clears the owner so that StartVoice can
// hand the voice out again. Calling it for a source without a voice does nothing.
void Audio::ReleaseVoice(AudioSource& source) {
    if (!backend_ || source.voice_ < 0) return;
    const auto index = static_cast<std::size_t>(source.voice_);
    source.voice_ = -1;
    if (index >= backend_->voices.size()) return;
    alSourceStop(backend_->voices[index]);
    alSourcei(backend_->voices[index], AL_BUFFER, 0);
    backend_->owners[index].Reset();
}

void Audio::UpdateVoice(const AudioSource& source) {
    if (!backend_ || source.voice_ < 0) return;
    const ALuint voice = backend_->voices[static_cast<std::size_t>(source.voice_)];
    alSourcef(voice, AL_GAIN, VoiceGain(source));
    alSourcef(voice, AL_PITCH, source.pitch());
    alSourcei(voice, AL_LOOPING, source.loop() ? AL_TRUE : AL_FALSE);
}

// alSourcePlay on a paused voice resumes where it stopped.
void Audio::PauseVoice(const AudioSource& source, bool paused) {
    if (!backend_ || source.voice_ < 0) return;
    const ALuint voice = backend_->voices[static_cast<std::size_t>(source.voice_)];
    if (paused)
        alSourcePause(voice);
    else
        alSourcePlay(voice);
}

void Audio::Place(const AudioSource& source) {
    if (!backend_ || source.voice_ < 0) return;
    glm::vec3 offset(0);
    if (source.spatialBlend() > 0) {
        const glm::vec3 world = source.transform().position() - listenerPosition_;
        // The inverse rotation turns the world offset into the listener's own axes. The blend
        // shortens it: a source 30 units away at blend 0.5 is placed at 15, still within full
        // volume.
        offset = glm::conjugate(listenerRotation_) * world * source.spatialBlend();
    }
    // OpenAL's space is right-handed: its forward is -z where ours is +z.
    const ALuint voice = backend_->voices[static_cast<std::size_t>(source.voice_)];
    alSource3f(voice, AL_POSITION, offset.x, offset.y, -offset.z);
}

// A clip keeps its buffer while the address and size of its samples stay the same; otherwise the
// samples are uploaded again and the old buffer is retired. Needs an open backend.
unsigned Audio::BufferOf(const AudioClip& clip) {
    Backend& backend = *backend_;
    const std::vector<float>& samples = clip.samples();
    Backend::Buffer& buffer = backend.buffers[KeyOf(clip)];
    if (buffer.id != 0 && buffer.data == samples.data() && buffer.size == samples.size()) return buffer.id;
    if (buffer.id != 0) backend.retired.push_back(buffer.id);
    std::vector<std::int16_t> pcm(samples.size());
    // Clamping comes first, as a sample beyond 1 would not fit 16 bits. For example, 0.5 becomes
    // 16383.5 and rounds to 16384.
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    alGenBuffers(1, &buffer.id);
    alBufferData(buffer.id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 kSampleRate);
    buffer.data = samples.data();
    buffer.size = samples.size();
    return buffer.id;
}

}  // namespace tf
