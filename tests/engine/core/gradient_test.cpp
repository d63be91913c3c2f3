/*
 * Checks how a Gradient turns a time into a colour, with colour keys and alpha keys evaluated as
 * two independent tracks. MakeGradient supplies the same unsorted keys to the Blend and Fixed
 * tests, so their tables differ only through the mode.
 */
#include <gtest/gtest.h>

#include "support/expect.h"

#include "engine/core/gradient.h"

namespace tf {
namespace {

using testing::ExpectColorNear;

// Red at 0.2, blue at 0.6 and green at 1, given out of order; alpha 1 at 0 down to 0 at 1. The colour
// keys' own alpha must not leak into the result.
Gradient MakeGradient(GradientMode mode) {
    // A colour key is written as colour then time, and an alpha key as alpha then time.
    return Gradient({{Color(0, 0, 1, 0.3f), 0.6f}, {Color::kRed, 0.2f}, {Color::kGreen, 1}}, {{0, 1}, {1, 0}}, mode);
}

TEST(Gradient, EmptyIsWhiteAndNoAlphaKeysIsOpaque) {
    ExpectColorNear(Gradient().Evaluate(0.4f), Color::kWhite);
    Gradient colourOnly({{Color(0.2f, 0.4f, 0.6f, 0.1f), 0.5f}}, {});
    ExpectColorNear(colourOnly.Evaluate(0.9f), Color(0.2f, 0.4f, 0.6f, 1));
    Gradient alphaOnly({}, {{0.25f, 0.5f}});
    ExpectColorNear(alphaOnly.Evaluate(0), Color(1, 1, 1, 0.25f));
}

TEST(Gradient, BlendInterpolatesColourAndAlphaSeparately) {
    Gradient g = MakeGradient(GradientMode::Blend);
    EXPECT_EQ(g.colorKeys().front().time, 0.2f);  // sorted
    // At 0.3 the time is a quarter of the way from 0.2 to 0.6, giving 0.75 red and 0.25 blue,
    // while alpha runs over its own keys to 1 - 0.3 = 0.7. Times outside the keys hold the nearest
    // end.
    const std::pair<float, Color> cases[] = {
        {0, Color(1, 0, 0, 1)},
        {0.2f, Color(1, 0, 0, 0.8f)},
        {0.3f, Color(0.75f, 0, 0.25f, 0.7f)},
        {0.6f, Color(0, 0, 1, 0.4f)},
        {0.8f, Color(0, 0.5f, 0.5f, 0.2f)},
        {1, Color(0, 1, 0, 0)},
        {1.5f, Color(0, 1, 0, 0)},
        {-1, Color(1, 0, 0, 1)},
    };
    for (const auto& [t, expected] : cases) {
        SCOPED_TRACE(t);
        ExpectColorNear(g.Evaluate(t), expected);
    }
}

TEST(Gradient, FixedStepsToTheKeyThatEndsEachStretch) {
    Gradient g = MakeGradient(GradientMode::Fixed);
    // A key's own time still belongs to it: 0.2 is red and 0.21 already blue. Alpha is 1 only at
    // time 0, since every later time falls in the stretch ended by the key at 1.
    const std::pair<float, Color> cases[] = {
        {0, Color(1, 0, 0, 1)},    {0.2f, Color(1, 0, 0, 0)},  {0.21f, Color(0, 0, 1, 0)},
        {0.6f, Color(0, 0, 1, 0)}, {0.61f, Color(0, 1, 0, 0)}, {2, Color(0, 1, 0, 0)},
    };
    for (const auto& [t, expected] : cases) {
        SCOPED_TRACE(t);
        ExpectColorNear(g.Evaluate(t), expected);
    }
    g.SetMode(GradientMode::Blend);
    ExpectColorNear(g.Evaluate(0.4f), Color(0.5f, 0, 0.5f, 0.6f));
}

}  // namespace
}  // namespace tf
