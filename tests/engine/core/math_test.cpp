/*
 * Checks the scalar, vector and damping functions of engine/core/math.h against hand-computed
 * results. Single calls are compared with fixed values, while SmoothDamp is run as a simulation:
 * the caller keeps both position and velocity and feeds them into the next step. A parameterised
 * test repeats that simulation over several step sizes, speed limits and starting velocities.
 */
#include <gtest/gtest.h>

#include "support/expect.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/math.h"

namespace tf {
namespace {

using testing::ExpectVecNear;

constexpr float kTol = 1e-5f;

TEST(Math, ScalarFunctions) {
    struct Case {
        const char* what;
        float actual, expected;
    };
    // Some rows traced: PingPong(4, 3) has gone 1 past the turning point, so it is back at 2.
    // SmoothStep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625. The angle functions do not wrap
    // their results: from 350 towards 20 the short way leads up to 380, so a step of 15 gives 365,
    // but on arrival the target is returned as it was given.
    const Case cases[] = {
        {"Clamp01 above", Clamp01(1.5f), 1},
        {"Lerp clamps", Lerp(2, 4, 1.5f), 4},
        {"LerpUnclamped", LerpUnclamped(2, 4, 1.5f), 5},
        {"InverseLerp", InverseLerp(2, 4, 3.5f), 0.75f},
        {"InverseLerp reversed", InverseLerp(4, 2, 3.5f), 0.25f},
        {"InverseLerp clamps", InverseLerp(2, 4, 9), 1},
        {"InverseLerp empty range", InverseLerp(2, 2, 2), 0},
        {"MoveTowards step", MoveTowards(0, 10, 3), 3},
        {"MoveTowards down", MoveTowards(0, -10, 3), -3},
        {"MoveTowards arrives", MoveTowards(9, 10, 3), 10},
        {"Repeat", Repeat(7.5f, 3), 1.5f},
        {"Repeat negative", Repeat(-1, 3), 2},
        {"PingPong up", PingPong(2, 3), 2},
        {"PingPong down", PingPong(4, 3), 2},
        {"PingPong negative", PingPong(-1, 3), 1},
        {"SmoothStep middle", SmoothStep(0, 10, 0.5f), 5},
        {"SmoothStep quarter", SmoothStep(0, 1, 0.25f), 0.15625f},
        {"SmoothStep clamps", SmoothStep(2, 4, -1), 2},
        {"Sign of zero", Sign(0), 1},
        {"Sign of negative", Sign(-0.1f), -1},
        {"Round", Round(2.4f), 2},
        {"Round half to even, down", Round(2.5f), 2},
        {"Round half to even, up", Round(3.5f), 4},
        {"Round negative half", Round(-2.5f), -2},
        {"Round negative", Round(-2.6f), -3},
        {"DeltaAngle across zero", DeltaAngle(350, 10), 20},
        {"DeltaAngle backwards", DeltaAngle(10, 350), -20},
        {"DeltaAngle many turns", DeltaAngle(0, 725), 5},
        {"DeltaAngle half turn", DeltaAngle(0, 180), 180},
        {"LerpAngle across zero", LerpAngle(350, 10, 0.5f), 360},
        {"LerpAngle clamps", LerpAngle(0, 90, 2), 90},
        {"MoveTowardsAngle the short way", MoveTowardsAngle(350, 20, 15), 365},
        {"MoveTowardsAngle arrives", MoveTowardsAngle(350, 5, 30), 5},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, kTol) << c.what;

    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the size of the numbers: 0.5 is negligible next to a million, while
    // 0.0001 next to zero is not.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1, 1.001f));
    EXPECT_FALSE(Approximately(0, 1e-4f));
    EXPECT_FLOAT_EQ(kRad2Deg, 57.29578f);
    EXPECT_NEAR(kDeg2Rad * 180, 3.14159265f, 1e-6f);
}

TEST(Math, VectorFunctions) {
    EXPECT_NEAR(Distance(glm::vec3(1, 2, 3), glm::vec3(4, 6, 3)), 5, kTol);
    EXPECT_NEAR(Distance(glm::vec2(1, 2), glm::vec2(4, 6)), 5, kTol);

    EXPECT_NEAR(Angle({0, 0, 1}, {1, 0, 0}), 90, kTol);
    EXPECT_NEAR(Angle({0, 0, 2}, {0, 0, -5}), 180, kTol);
    EXPECT_NEAR(Angle({1, 0, 1}, {1, 0, 0}), 45, kTol);
    EXPECT_NEAR(Angle({0, 0, 1}, {0, 0, 0}), 0, kTol);
    // The cosine of this angle differs from 1 by about 5e-9, less than a float can hold near 1, so
    // an arc cosine of the dot product would return 0 here.
    EXPECT_NEAR(Angle({1, 0, 0}, {1, 1e-4f, 0}), 1e-4f * kRad2Deg, 1e-6f);  // tiny angles stay precise
    // Turning from forward to right is a positive turn about up, as yaw is.
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, kTol);
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {-1, 0, 1}, {0, 1, 0}), -45, kTol);
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {1, 0, 0}, {0, -1, 0}), -90, kTol);

    // The normal need not have unit length, and a zero normal describes no plane, so the vector
    // comes back untouched.
    ExpectVecNear(ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3});
    ExpectVecNear(ProjectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3});
    // Length 5 is scaled down to 2.5 with the direction kept; the next vector has length 0.5 and
    // must not be stretched.
    ExpectVecNear(ClampMagnitude(glm::vec3(3, 0, 4), 2.5f), {1.5f, 0, 2});
    ExpectVecNear(ClampMagnitude(glm::vec3(0.3f, 0, 0.4f), 2.5f), {0.3f, 0, 0.4f});
    glm::vec2 clamped = ClampMagnitude(glm::vec2(3, 4), 1);
    EXPECT_NEAR(clamped.x, 0.6f, kTol);
    EXPECT_NEAR(clamped.y, 0.8f, kTol);
    ExpectVecNear(Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0});
    ExpectVecNear(MoveTowards(glm::vec3(0), glm::vec3(3, 0, 4), 1), {0.6f, 0, 0.8f});
    ExpectVecNear(MoveTowards(glm::vec3(0), glm::vec3(3, 0, 4), 7), {3, 0, 4});
}

TEST(Math, SlerpTurnsAlongTheSphereAndLerpsLength) {
    // Direction and length are interpolated apart: halfway through 90 degrees is 45, and halfway
    // between lengths 1 and 3 is 2.
    ExpectVecNear(Slerp({0, 0, 1}, {3, 0, 0}, 0.5f), glm::vec3(0.70710678f, 0, 0.70710678f) * 2.0f);
    ExpectVecNear(Slerp({0, 0, 1}, {1, 0, 0}, 2), {1, 0, 0});  // clamped
    ExpectVecNear(Slerp({0, 0, 1}, {0, 0, 3}, 0.5f), {0, 0, 2});
    // A zero vector has no direction to turn from, so only the length grows, to 4 * 0.25 = 1.
    ExpectVecNear(Slerp({0, 0, 0}, {0, 0, 4}, 0.25f), {0, 0, 1});
    // Opposite directions still turn, through some perpendicular, keeping the length.
    glm::vec3 half = Slerp({0, 0, 1}, {0, 0, -1}, 0.5f);
    EXPECT_NEAR(glm::length(half), 1, kTol);
    EXPECT_NEAR(half.z, 0, kTol);
}

// One run of the damping simulation. The default startVelocity lets most rows leave it out and
// begin at rest.
struct DampCase {
    float smoothTime, deltaTime, maxSpeed;
    float startVelocity = 0;  // already heading for the target, as after the target moved back
};

// GoogleTest finds this by argument-dependent lookup to describe a failing parameter, so it has to
// stay in the namespace of DampCase.
void PrintTo(const DampCase& c, std::ostream* out) {
    *out << "smoothTime " << c.smoothTime << ", deltaTime " << c.deltaTime << ", maxSpeed " << c.maxSpeed
         << ", startVelocity " << c.startVelocity;
}

class SmoothDampTest : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampTest, ConvergesWithoutOvershootWithinMaxSpeed) {
    const DampCase c = GetParam();
    float current = 0, velocity = c.startVelocity;
    const float target = 10;
    for (int i = 0; i < 5000; ++i) {
        // SmoothDamp updates velocity through the argument, so the same variable must be carried
        // from step to step.
        float next = SmoothDamp(current, target, velocity, c.smoothTime, c.deltaTime, c.maxSpeed);
        EXPECT_GE(next, current) << "step " << i;  // steady approach
        EXPECT_LE(next, target) << "step " << i;
        // Measures the speed from the distance really covered rather than from velocity; the extra
        // 0.1 percent absorbs rounding.
        EXPECT_LE((next - current) / c.deltaTime, c.maxSpeed * 1.001f) << "step " << i;
        current = next;
    }
    // 5000 steps leave room for the slowest row: at speed 1 the distance of 10 needs at least 500
    // steps of 0.02.
    EXPECT_NEAR(current, target, 1e-3f);
    EXPECT_NEAR(velocity, 0, 1e-2f);
}

// Two rows use steps longer than smoothTime, two limit the speed, and two start fast. In the last
// one, 300 * 0.1 = 30 would carry a plain step three times as far as the target.
INSTANTIATE_TEST_SUITE_P(Math, SmoothDampTest,
                         ::testing::Values(DampCase{0.3f, 1 / 60.0f, kInfinity}, DampCase{0.3f, 0.5f, kInfinity},
                                           DampCase{0.05f, 0.1f, kInfinity}, DampCase{0.2f, 1 / 60.0f, 4},
                                           DampCase{1, 0.02f, 1}, DampCase{1, 1 / 60.0f, kInfinity, 40},
                                           DampCase{0.3f, 0.1f, kInfinity, 300}));

TEST(Math, SmoothDampTakesAboutSmoothTimeAndReachesMaxSpeed) {
    float current = 0, velocity = 0;
    // 60 steps of 1/60 add up to 1, twice the smoothTime of 0.5.
    for (int i = 0; i < 60; ++i) current = SmoothDamp(current, 1, velocity, 0.5f, 1 / 60.0f);
    EXPECT_GT(current, 0.5f);  // a critically damped spring covers most of the way in smoothTime
    EXPECT_LT(current, 0.95f);

    // Velocity is state too, so it is cleared with the position before a new chase.
    current = 0, velocity = 0;
    // 600 steps last 10 time units and cover at most about 50 of the 1000, so the target is still
    // far off when the speed is read.
    for (int i = 0; i < 600; ++i) current = SmoothDamp(current, 1000, velocity, 0.2f, 1 / 60.0f, 5);
    // A far target is chased at nearly the full speed (the step size costs a little of it).
    EXPECT_GT(velocity, 4.7f);
    EXPECT_LE(velocity, 5);

    // A step of no duration must keep the position even though velocity still holds nearly 5.
    float unchanged = SmoothDamp(3, 10, velocity, 0.2f, 0);
    EXPECT_EQ(unchanged, 3);
}

TEST(Math, SmoothDampVectorsAndAngles) {
    glm::vec3 current(0), velocity(0);
    const glm::vec3 target(3, 0, -4);
    float lastDistance = 5;
    for (int i = 0; i < 2000; ++i) {
        glm::vec3 next = SmoothDamp(current, target, velocity, 0.25f, 1 / 30.0f, 6);
        // With steps of 1/30, the distance times 30 is the speed. The limit holds for the length
        // of the whole vector, not for each component.
        EXPECT_LE(glm::length(next - current) * 30, 6 * 1.001f);
        float distance = glm::length(target - next);
        EXPECT_LE(distance, lastDistance + 1e-6f);
        // It moves straight along the line to the target.
        EXPECT_NEAR(glm::length(glm::cross(next, target)), 0, 1e-3f);
        lastDistance = distance;
        current = next;
    }
    ExpectVecNear(current, target, 1e-3f);

    glm::vec2 flat(0), flatVelocity(0);
    for (int i = 0; i < 300; ++i) flat = SmoothDamp(flat, glm::vec2(1, 1), flatVelocity, 0.1f, 1 / 60.0f);
    EXPECT_NEAR(flat.x, 1, 1e-3f);
    EXPECT_NEAR(flat.y, 1, 1e-3f);

    // From 350 to 10 it goes up through 360, not down through 180.
    float angle = 350, angleVelocity = 0;
    for (int i = 0; i < 300; ++i) {
        angle = SmoothDampAngle(angle, 10, angleVelocity, 0.1f, 1 / 60.0f);
        // The angle is left unwrapped and settles near 370, which is why the final check goes
        // through DeltaAngle.
        EXPECT_GE(angle, 350);
    }
    EXPECT_NEAR(DeltaAngle(angle, 10), 0, 1e-2f);
}

}  // namespace
}  // namespace tf
