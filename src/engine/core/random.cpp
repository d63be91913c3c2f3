#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace tf {

// A 32-bit permuted congruential generator: a 64-bit linear congruential step, output through a
// xorshift and a data-dependent rotation.
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;  // odd, so the full period of 2^64 is reached
constexpr float kTwoToMinus24 = 1.0f / 16777216.0f;

}  // namespace

void Random::Seed(uint64_t seed) {
    state_ = 0;
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly, so every result is exact and below 1.
    return static_cast<float>(NextUInt() >> 8) * kTwoToMinus24;
}

float Random::Range(float min, float max) {
    // Dividing by 2^24 - 1 rather than 2^24 lets both ends be reached.
    uint32_t bits = NextUInt() >> 8;
    if (bits == 0xFFFFFFu) return max;
    float t = static_cast<float>(bits) / 16777215.0f;
    // In double the product of two floats is exact, so a fused multiply-add cannot change the result.
    auto result = static_cast<float>(double(max - min) * double(t) + double(min));
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Reject the few values at the bottom that would make some results more likely than others.
    uint32_t threshold = (0u - span) % span;
    uint32_t bits;
    do {
        bits = NextUInt();
    } while (bits < threshold);
    return static_cast<int>(static_cast<int64_t>(min) + bits % span);
}

// Points are drawn by rejection from the square or cube rather than in polar form, because sin and cos
// differ between math libraries. The coordinates are whole multiples of 2^-23, so their squared length
// is exact in double and the accept test cannot be swayed by rounding or fused multiply-adds.
namespace {

double Coordinate(Random& random) {
    return double(random.Value()) * 2 - 1;
}

}  // namespace

glm::vec2 Random::InsideUnitCircle() {
    while (true) {
        double x = Coordinate(*this), y = Coordinate(*this);
        if (x * x + y * y <= 1) return glm::vec2(x, y);
    }
}

glm::vec3 Random::InsideUnitSphere() {
    while (true) {
        double x = Coordinate(*this), y = Coordinate(*this), z = Coordinate(*this);
        if (x * x + y * y + z * z <= 1) return glm::vec3(x, y, z);
    }
}

glm::vec3 Random::OnUnitSphere() {
    constexpr double kMinSquared = 1e-8;  // too short to give a reliable direction
    while (true) {
        double x = Coordinate(*this), y = Coordinate(*this), z = Coordinate(*this);
        double squared = x * x + y * y + z * z;
        if (squared <= 1 && squared > kMinSquared) {
            double length = std::sqrt(squared);
            return glm::vec3(x / length, y / length, z / length);
        }
    }
}

}  // namespace tf
