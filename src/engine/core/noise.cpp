#include "engine/core/noise.h"

#include <algorithm>

#include <glm/gtc/noise.hpp>
#include <glm/vec2.hpp>

namespace tf {

float PerlinNoise(float x, float y) {
    // glm's noise spans about -1..1 and is 0 on the lattice.
    float raw = glm::perlin(glm::vec2(x, y));
    return std::clamp(0.5f + 0.5f * raw, 0.0f, 1.0f);
}

}  // namespace tf
