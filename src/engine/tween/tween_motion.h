#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace tf {
class Random;
}

namespace tf::detail {

/// Samples per curve segment when a path measures its length, so that it can move at an even speed.
inline constexpr int kPathSamplesPerSegment = 10;

/// The offset of a punch at `progress` (0 to 1): a sine of `swings` periods that fades out, with its
/// swings back past the start scaled by `elasticity`.
glm::vec3 PunchOffset(const glm::vec3& punch, float progress, float swings, float elasticity);

/// Fills `jolts` with the corners of a shake: zero, `count` - 1 random offsets within `strength` on
/// each axis, each turned up to `randomness` degrees from the reverse of the one before, then zero.
void BuildShake(std::vector<glm::vec3>& jolts, const glm::vec3& strength, int count, float randomness, bool fadeOut,
                Random& random);
/// The offset of a shake at `progress`, straight between its corners.
glm::vec3 ShakeOffset(const std::vector<glm::vec3>& jolts, float progress);

/// Measures the Catmull-Rom curve through `points` into `lengths`: the length up to each sample.
void MeasurePath(const std::vector<glm::vec3>& points, std::vector<float>& lengths);
/// The point of the curve at `progress` of its length.
glm::vec3 PathPoint(const std::vector<glm::vec3>& points, const std::vector<float>& lengths, float progress);

}  // namespace tf::detail
