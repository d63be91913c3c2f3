/*
 * Checks PerlinNoise by its properties rather than by stored values: one half at whole-number
 * coordinates, results within 0 to 1, repeatability, a wide spread and no sudden jumps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/noise.h"

namespace tf {
namespace {

TEST(PerlinNoise, HalfOnTheLattice) {
    for (float x : {-3.0f, 0.0f, 1.0f, 17.0f}) {
        for (float y : {-8.0f, 0.0f, 2.0f, 40.0f}) EXPECT_NEAR(PerlinNoise(x, y), 0.5f, 1e-6f) << x << ", " << y;
    }
}

TEST(PerlinNoise, StaysInRangeVariesAndIsSmooth) {
    float low = 1, high = 0, biggestStep = 0;
    const float step = 0.01f;
    for (int i = 0; i < 300; ++i) {
        for (int j = 0; j < 300; ++j) {
            // The uneven strides place samples at many different offsets inside the lattice cells,
            // and x runs from negative to positive.
            float x = -7.3f + i * 0.037f, y = 2.1f + j * 0.041f;
            float n = PerlinNoise(x, y);
            ASSERT_GE(n, 0);
            ASSERT_LE(n, 1);
            EXPECT_EQ(n, PerlinNoise(x, y));  // repeatable
            low = std::min(low, n);
            high = std::max(high, n);
            // Compares each sample with a neighbour along each axis; 0.05 over a move of 0.01
            // permits a slope of 5.
            biggestStep = std::max(
                {biggestStep, std::fabs(PerlinNoise(x + step, y) - n), std::fabs(PerlinNoise(x, y + step) - n)});
        }
    }
    EXPECT_LT(low, 0.25f);
    EXPECT_GT(high, 0.75f);
    EXPECT_LT(biggestStep, 0.05f);  // no jumps: a small move gives a small change
}

}  // namespace
}  // namespace tf
