/*
 * Checks the seeded generator: that a seed fixes its sequence, that ranges respect their bounds,
 * and that results are evenly spread. Every draw advances the state of its Random object, so the
 * order of calls matters within a test. The seeds are constants, so the statistical checks do not
 * vary from run to run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/random.h"

namespace tf {
namespace {

// Takes the generator by reference, so a second call continues the sequence instead of repeating
// it.
std::vector<uint32_t> Draw(Random& random, int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(random.NextUInt());
    return values;
}

TEST(Random, SameSeedSameSequence) {
    Random a(12345), b(12345), c(12346);
    std::vector<uint32_t> first = Draw(a, 100);
    EXPECT_EQ(first, Draw(b, 100));
    EXPECT_NE(first, Draw(c, 100));
    a.Seed(12345);
    EXPECT_EQ(Draw(a, 100), first);
    // Seeds differing only in the high bits give different sequences too.
    Random high(uint64_t{1} << 40), low(0);
    EXPECT_NE(Draw(high, 10), Draw(low, 10));
}

TEST(Random, SequenceForASeedNeverChanges) {
    // Replays of recorded runs depend on these exact numbers on every platform.
    Random random(42);
    std::vector<uint32_t> expected = {3270867926u, 1795671209u, 1924641435u, 1143034755u, 4121910957u, 1757328946u};
    EXPECT_EQ(Draw(random, static_cast<int>(expected.size())), expected);
    // Starting over makes the first number, 3270867926, the source of Value(): divided by 2^32 it
    // is 0.76156. The -41 fits the second one: -50 + 1795671209 % 100.
    random.Seed(42);
    EXPECT_FLOAT_EQ(random.Value(), 0.761558235f);
    EXPECT_EQ(random.Range(-50, 50), -41);
}

TEST(Random, FloatsStayInTheirRanges) {
    Random random(1);
    double sum = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        float v = random.Value();
        // Value() never reaches 1, while the float Range may return its upper bound and accepts
        // its bounds in either order.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1);
        sum += v;
        float r = random.Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2);
        ASSERT_LE(r, 3);
        float swapped = random.Range(3.0f, -2.0f);
        ASSERT_GE(swapped, -2);
        ASSERT_LE(swapped, 3);
    }
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4);
}

TEST(Random, IntegerRangeIsHalfOpenAndEven) {
    Random random(2);
    int counts[5] = {};
    for (int i = 0; i < 50000; ++i) {
        int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Shifts -2..2 to the indices 0..4; the fatal checks above keep a bad value from writing
        // outside the array.
        ++counts[v + 2];
    }
    // Chance alone spreads each count by about 90, so 500 is generous yet still exposes a skewed
    // range.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);

    // An empty or reversed range returns its first argument.
    EXPECT_EQ(random.Range(7, 7), 7);
    EXPECT_EQ(random.Range(7, 3), 7);
    EXPECT_EQ(random.Range(5, 6), 5);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        int v = random.Range(INT_MIN, INT_MAX);  // a span that overflows int
        ASSERT_LT(v, INT_MAX);
        (v < 0 ? sawNegative : sawPositive) = true;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, PointsInAndOnTheUnitShapes) {
    Random random(3);
    glm::vec3 sum(0);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f);
        glm::vec3 inside = random.InsideUnitSphere();
        ASSERT_LE(glm::length(inside), 1.0f);
        glm::vec3 on = random.OnUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-6f);
        // A bias towards one side would pull this sum away from zero even though every point has
        // the right length.
        sum += on;
    }
    // Spread evenly over directions, so they average out near the centre.
    EXPECT_LT(glm::length(sum / 5000.0f), 0.05f);
}

}  // namespace
}  // namespace tf
