/*
 * Synthesizes a clip's samples from the recipe it inherits, either at once in Build or on the
 * first call of samples(). Loading through content only validates the recipe in OnLoad, whereas
 * LoadAudioClip also builds it.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/synth.h"
#include "engine/content/node.h"

#include <fmt/format.h>

#include <memory>

namespace tf {

void AudioClip::Describe(Type<AudioClip>& type) {
    type.Base<SoundRecipe>();
}

void AudioClip::OnLoad() {
    try {
        ValidateRecipe(*this);
    } catch (const RecipeError& error) {
        throw ContentError({std::make_shared<const std::string>(path() + ".yaml")},
                           fmt::format("{}: {}", error.path(), error.what()));
    }
}

void AudioClip::Build() {
    samples_ = Synthesize(*this);
    built_ = true;
}

const std::vector<float>& AudioClip::samples() const {
    // The flag is set last: if Synthesize throws, the next call tries again.
    if (!built_) {
        samples_ = Synthesize(*this);
        built_ = true;
    }
    return samples_;
}

// Builds the samples if need be, so the first call can be slow.
float AudioClip::length() const {
    return static_cast<float>(samples().size()) / static_cast<float>(kSampleRate);
}

std::unique_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file) {
    auto clip = std::make_unique<AudioClip>();
    static_cast<SoundRecipe&>(*clip) = LoadSoundRecipe(file);
    clip->SetName(file.stem().string());
    clip->Build();
    return clip;
}

}  // namespace tf
