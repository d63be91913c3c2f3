#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace tf {

/// A seeded source of random numbers that gives the same sequence for the same seed on every platform
/// and compiler, so that a run can be replayed. Only integer and correctly rounded float arithmetic is
/// used on the way from the generator to each result.
class Random {
public:
    explicit Random(uint64_t seed) { Seed(seed); }

    /// Restarts the sequence.
    void Seed(uint64_t seed);

    uint32_t NextUInt();
    /// In [0, 1).
    float Value();
    /// In [min, max], either way round.
    float Range(float min, float max);
    /// In [min, maxExclusive), without bias; min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    /// A point inside the unit disc, evenly spread.
    glm::vec2 InsideUnitCircle();
    /// A point inside the unit ball, evenly spread.
    glm::vec3 InsideUnitSphere();
    /// A unit vector, evenly spread over directions.
    glm::vec3 OnUnitSphere();

private:
    uint64_t state_ = 0;
};

}  // namespace tf
