#pragma once

#include "engine/audio/sound_recipe.h"
#include "engine/content/asset.h"
#include "engine/core/object.h"
#include "engine/core/type.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace tf {

/// A sound to play: one channel of samples at `kSampleRate`, made from the recipe that its fields
/// hold. Clips are assets: they live for the run and sources share them.
class AudioClip final : public Asset, public SoundRecipe {
public:
    static void Describe(Type<AudioClip>& type);

    /// Makes the samples from the recipe now; loading does this once the fields are read, and
    /// again after a change to the recipe. Throws `RecipeError` for a recipe that cannot be made.
    void Build();
    bool built() const { return built_; }

    /// The samples, made on first use if nobody built the clip.
    const std::vector<float>& samples() const;
    int frequency() const { return kSampleRate; }
    std::size_t sampleCount() const { return samples().size(); }
    /// Seconds.
    float length() const;

protected:
    /// Content loaded the recipe: check it now, so that the content check reports a bad one.
    void OnLoad() override;

private:
    mutable std::vector<float> samples_;
    mutable bool built_ = false;
};

/// Reads a recipe file (YAML). A file that is not sound throws a `ContentError` with the file, the
/// line and what was expected there.
SoundRecipe LoadSoundRecipe(const std::filesystem::path& file);

/// Reads a recipe file and makes its clip, named after the file.
std::unique_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file);

}  // namespace tf
