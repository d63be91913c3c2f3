#pragma once

#include "engine/audio/sound_recipe.h"

#include <vector>

namespace tf {

/// Checks that a recipe can be made; throws `RecipeError` naming the first field that is wrong.
void ValidateRecipe(const SoundRecipe& recipe);

/// Makes the samples of a recipe at `kSampleRate`, one channel, peak at the recipe's gain. Every
/// voice fades in and out, so the clip starts and ends at silence unless it loops; a loop's end
/// runs on into its start. Throws `RecipeError` for a recipe that cannot be made.
std::vector<float> Synthesize(const SoundRecipe& recipe);

}  // namespace tf
