/*
 * Works out punches, shakes and paths as plain functions that keep no state of their own. Shakes
 * and paths take two steps over lists the caller owns: BuildShake fills the corners that
 * ShakeOffset interpolates, and MeasurePath fills the length table that PathPoint searches.
 * PathPoint finds the curve segment from an index into that table, so it must be given the same
 * points that were measured, unchanged since.
 */
#include "engine/tween/tween_motion.h"

#include "engine/core/math.h"
#include "engine/core/random.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace tf::detail {
namespace {

constexpr float kTau = 6.28318530717959f;

// Zeroes the axes that the shake may not move and brings the rest back to unit length; any axis it may
// move serves when nothing is left.
glm::vec3 Confine(glm::vec3 direction, const glm::vec3& strength) {
    for (int axis = 0; axis < 3; ++axis)
        if (strength[axis] == 0) direction[axis] = 0;
    // Masking can leave almost nothing, and dividing by such a length would blow up, hence the
    // fallback to an axis.
    const float length = glm::length(direction);
    if (length > kEpsilon) return direction / length;
    for (int axis = 0; axis < 3; ++axis)
        if (strength[axis] != 0) {
            glm::vec3 fallback(0);
            fallback[axis] = 1;
            return fallback;
        }
    // No axis may move at all, so the shake stays at zero.
    return glm::vec3(0);
}

// Passes through p1 at s = 0 and p2 at s = 1; p0 and p3 only shape the bend.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

// The derivative of CatmullRom by s, so the two must change together. PathPoint takes its length
// as the speed along the curve.
glm::vec3 CatmullRomSlope(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float s) {
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * s * s);
}

// Segment i runs from points[i] to points[i + 1]; beyond the ends the curve leans on mirrored points.
struct Segment {
    glm::vec3 p0, p1, p2, p3;

    // Needs segment + 1 to be a valid index, hence at least two points.
    Segment(const std::vector<glm::vec3>& points, std::size_t segment) {
        const std::size_t last = points.size() - 1;
        p1 = points[segment];
        p2 = points[segment + 1];
        // With p1 = 0 and p2 = 4 the mirrored p0 is -4. A path of just two points therefore
        // becomes a straight line.
        p0 = segment > 0 ? points[segment - 1] : 2.0f * p1 - p2;
        p3 = segment + 2 <= last ? points[segment + 2] : 2.0f * p2 - p1;
    }
    glm::vec3 At(float s) const { return CatmullRom(p0, p1, p2, p3, s); }
    glm::vec3 Slope(float s) const { return CatmullRomSlope(p0, p1, p2, p3, s); }
};

}  // namespace

glm::vec3 PunchOffset(const glm::vec3& punch, float progress, float swings, float elasticity) {
    const float wave = std::sin(kTau * swings * progress);
    const float side = wave < 0 ? wave * std::clamp(elasticity, 0.0f, 1.0f) : wave;
    return punch * side * (1 - progress);
}

void BuildShake(std::vector<glm::vec3>& jolts, const glm::vec3& strength, int count, float randomness, bool fadeOut,
                Random& random) {
    const glm::vec3 reach = glm::abs(strength);
    // Two is the least that leaves one jolt between the zero corners.
    count = std::max(count, 2);
    jolts.clear();
    jolts.push_back(glm::vec3(0));
    glm::vec3 direction = Confine(random.OnUnitSphere(), reach);
    for (int i = 1; i < count; ++i) {
        if (i > 1) {
            // Turn the reverse of the last direction about a random axis across it.
            const glm::vec3 back = -direction;
            glm::vec3 axis = glm::cross(back, random.OnUnitSphere());
            // The cross product vanishes when the random vector is parallel to `back`. The z axis
            // is tried next, and if `back` lies along z, the x axis is across it.
            if (glm::length(axis) < kEpsilon) axis = glm::cross(back, glm::vec3(0, 0, 1));
            if (glm::length(axis) < kEpsilon) axis = glm::vec3(1, 0, 0);
            const float turn = random.Range(-randomness, randomness);
            direction = Confine(Rotate(AngleAxis(turn, axis), back), reach);
        }
        // A count of 5 with fading gives jolts of 0.8, 0.6, 0.4 and 0.2 of the strength.
        const float size = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1;
        jolts.push_back(direction * reach * size);
    }
    jolts.push_back(glm::vec3(0));
}

glm::vec3 ShakeOffset(const std::vector<glm::vec3>& jolts, float progress) {
    if (jolts.size() < 2) return glm::vec3(0);
    const float at = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(jolts.size() - 1);
    // With 6 corners, progress 0.5 gives `at` = 2.5: halfway from corner 2 to corner 3. The limit
    // keeps corner + 1 in range at progress 1.
    const std::size_t corner = std::min(static_cast<std::size_t>(at), jolts.size() - 2);
    const float part = at - static_cast<float>(corner);
    return jolts[corner] + (jolts[corner + 1] - jolts[corner]) * part;
}

void MeasurePath(const std::vector<glm::vec3>& points, std::vector<float>& lengths) {
    lengths.clear();
    lengths.push_back(0);
    if (points.size() < 2) return;
    float total = 0;
    for (std::size_t index = 0; index + 1 < points.size(); ++index) {
        const Segment segment(points, index);
        glm::vec3 previous = segment.p1;
        for (int sample = 1; sample <= kPathSamplesPerSegment; ++sample) {
            // The end is taken exactly, so that the next segment starts measuring from the same
            // point.
            const glm::vec3 point = sample == kPathSamplesPerSegment
                                        ? segment.p2
                                        : segment.At(static_cast<float>(sample) / kPathSamplesPerSegment);
            total += glm::length(point - previous);
            lengths.push_back(total);
            previous = point;
        }
    }
}

glm::vec3 PathPoint(const std::vector<glm::vec3>& points, const std::vector<float>& lengths, float progress) {
    if (points.empty()) return glm::vec3(0);
    const float total = lengths.back();
    if (points.size() < 2 || total <= kEpsilon || progress >= 1) return points.back();
    if (progress <= 0) return points.front();
    const float wanted = progress * total;
    // The last sample at or before the wanted length.
    const auto after = std::upper_bound(lengths.begin(), lengths.end(), wanted);
    // The table starts at 0, so `after` is past its first entry; the limit keeps sample + 1 valid.
    // For three points the table has 21 entries, and sample 13 means segment 1 at s0 = 0.3.
    const std::size_t sample = std::min(static_cast<std::size_t>(after - lengths.begin()) - 1, lengths.size() - 2);
    const Segment segment(points, sample / kPathSamplesPerSegment);
    constexpr float kStep = 1.0f / kPathSamplesPerSegment;
    const float s0 = static_cast<float>(sample % kPathSamplesPerSegment) * kStep;
    const float into = wanted - lengths[sample];
    const float span = lengths[sample + 1] - lengths[sample];
    // The curve's speed varies within a sample: refine the guess along the sample's chord so that the
    // point moves at an even pace.
    const glm::vec3 from = segment.At(s0);
    float s = s0 + (span > 0 ? into / span : 0) * kStep;
    for (int round = 0; round < 2; ++round) {
        const float speed = glm::length(segment.Slope(s));
        if (speed <= kEpsilon) break;
        // One Newton step: the distance still missing from the chord, divided by the speed. The
        // clamp keeps a poor step inside the sample.
        s = std::clamp(s - (glm::length(segment.At(s) - from) - into) / speed, s0, s0 + kStep);
    }
    return segment.At(s);
}

}  // namespace tf::detail
