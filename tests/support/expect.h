/*
 * Compares colours channel by channel, and vectors by the distance between them, within a
 * tolerance and without ending the test on a mismatch.
 */
#pragma once

#include "engine/core/color.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/glm.hpp>

namespace tf::testing {

inline void ExpectColorNear(const Color& actual, const Color& expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tol);
    EXPECT_NEAR(actual.g, expected.g, tol);
    EXPECT_NEAR(actual.b, expected.b, tol);
    EXPECT_NEAR(actual.a, expected.a, tol);
}

inline void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tol = 1e-5f) {
    // The distance must be strictly below the tolerance, so a tolerance of 0 fails even for equal
    // vectors.
    EXPECT_LT(glm::length(actual - expected), tol)
        << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

}  // namespace tf::testing
