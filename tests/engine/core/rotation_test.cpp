/*
 * Checks the quaternion helpers: building rotations from Euler angles, directions and axes,
 * reading angles back, and measuring or limiting the turn between two rotations. Most tests rotate
 * known vectors or rebuild a rotation from its angles, because different angles and opposite
 * quaternion signs can stand for the same rotation. ExpectSameRotation hides that sign difference
 * for the tests that compare whole rotations.
 */
#include <gtest/gtest.h>

#include "support/expect.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace tf {
namespace {

using testing::ExpectVecNear;

constexpr float kTol = 1e-5f;

// Two quaternions describe the same rotation.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b, float tolDegrees = 1e-2f) {
    EXPECT_LT(QuatAngle(a, b), tolDegrees);
    // q and -q are the same rotation but have a dot product of -1, hence the absolute value.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
}

TEST(Rotation, EulerFollowsTheLeftHandedConventions) {
    struct Case {
        glm::vec3 euler, input, expected;
    };
    // Tracing the first order row: roll 90 takes +x to +y, and yaw about y then leaves it there.
    // In the next row pitch about x leaves +x alone, and yaw then turns it to -z.
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // positive yaw turns right
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},  //
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},   // and right turns to the back
        {{0, 180, 0}, {0, 0, 1}, {0, 0, -1}},  //
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // positive pitch looks down
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // and tips up forward
        {{-45, 0, 0}, {0, 0, 1}, {0, 0.70710678f, 0.70710678f}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},  // positive roll lifts the right side
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
        // The order: z, then x, then y. Applied the other way round these would give -z and (0, 1, 0).
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        // Runs both the vector and the three-number form of Euler, and both ways of applying a
        // quaternion.
        ExpectVecNear(Euler(c.euler) * c.input, c.expected);
        ExpectVecNear(Rotate(Euler(c.euler.x, c.euler.y, c.euler.z), c.input), c.expected);
    }
}

TEST(Rotation, BasisVectorsAndYaw) {
    glm::quat q = Euler(0, 90, 0);
    ExpectVecNear(Forward(q), {1, 0, 0});
    ExpectVecNear(Right(q), {0, 0, -1});
    ExpectVecNear(Up(q), {0, 1, 0});

    EXPECT_NEAR(Yaw({0, 0, 1}), 0, kTol);
    EXPECT_NEAR(Yaw({1, 0, 0}), 90, kTol);
    EXPECT_NEAR(Yaw({-1, 0, 0}), -90, kTol);
    EXPECT_NEAR(Yaw({0, 0, -1}), 180, kTol);
    // The sign of a zero x decides whether an arc tangent gives 180 or -180 straight behind; both
    // zeros must give 180.
    EXPECT_NEAR(Yaw({-0.0f, 0, -1}), 180, kTol);
    EXPECT_NEAR(Yaw({3, 5, 3}), 45, kTol);  // height does not matter
    // Yaw must come back unchanged although the direction is also pitched by 20 degrees.
    for (float yaw : {-170.0f, -90.0f, -10.0f, 0.0f, 33.0f, 120.0f, 179.0f}) {
        EXPECT_NEAR(Yaw(Forward(Euler(20, yaw, 0))), yaw, 1e-4f) << yaw;
    }
}

TEST(Rotation, EulerAnglesRoundTripForOrdinaryAngles) {
    // Pitch stays strictly between -90 and 90, where a rotation has just one set of angles apart
    // from whole turns. Only there can the angles be compared one by one.
    const float pitches[] = {-89, -60, -30, -1, 0, 0.5f, 15, 45, 80, 89};
    const float yaws[] = {-45, 0, 30, 90, 135, 180, 250, 359.5f, 400};
    const float rolls[] = {-30, 0, 10, 90, 179, 200};
    for (float x : pitches) {
        for (float y : yaws) {
            for (float z : rolls) {
                SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ", " << z << ")");
                glm::vec3 back = EulerAngles(Euler(x, y, z));
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(back[i], 0);
                    // 360 itself is excluded, which matters because adding 360 to a tiny negative
                    // float rounds to exactly 360.
                    EXPECT_LT(back[i], 360);
                }
                // -45 comes back as 315, so the difference is taken around the circle.
                EXPECT_NEAR(DeltaAngle(back.x, x), 0, 2e-3f);
                EXPECT_NEAR(DeltaAngle(back.y, y), 0, 2e-3f);
                EXPECT_NEAR(DeltaAngle(back.z, z), 0, 2e-3f);
            }
        }
    }
}

TEST(Rotation, EulerAnglesAtGimbalLockStillReproduceTheRotation) {
    // Looking straight up or down, yaw and roll turn about the same line, so many pairs give one
    // rotation. The original y and z cannot be expected back, only a set of angles that rebuilds
    // q.
    for (float x : {90.0f, -90.0f, 270.0f}) {
        for (float y : {0.0f, 40.0f, 180.0f, 300.0f}) {
            for (float z : {0.0f, 25.0f, -70.0f}) {
                SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ", " << z << ")");
                glm::quat q = Euler(x, y, z);
                glm::vec3 back = EulerAngles(q);
                // Accepts 90 as well as 270, the wrapped form of -90.
                EXPECT_NEAR(std::fabs(DeltaAngle(back.x, 0)), 90, 0.1f);
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(back[i], 0);
                    EXPECT_LT(back[i], 360);
                }
                // Looser than the default, since near 90 degrees the sine of the pitch is almost
                // flat and small rounding errors become visible angles.
                ExpectSameRotation(Euler(back), q, 0.1f);
            }
        }
    }
}

TEST(Rotation, EulerAnglesReproduceArbitraryRotations) {
    Random random(7);
    for (int i = 0; i < 500; ++i) {
        // Components of both signs also produce quaternions with negative w, which Euler angles
        // must handle alike.
        glm::quat q = glm::normalize(glm::quat(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                               random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)));
        glm::vec3 angles = EulerAngles(q);
        SCOPED_TRACE(::testing::Message() << "(" << angles.x << ", " << angles.y << ", " << angles.z << ")");
        ExpectSameRotation(Euler(angles), q);
    }
}

TEST(Rotation, LookRotationFacesForwardAndKeepsUpUp) {
    struct Case {
        glm::vec3 forward, up;
    };
    // The inputs are deliberately neither unit length nor always perpendicular; up only has to
    // differ in direction from forward.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},     {{0, 0, -3}, {0, 1, 0}},
        {{1, -1, 1}, {0, 1, 0}}, {{-2, 5, 0.3f}, {0, 1, 0}}, {{0, 0, 1}, {1, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}},  {{1, 0, 0}, {0, 0, -2}},    {{0.3f, 0.2f, -1}, {0.1f, 1, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z
                                          << "), up (" << c.up.x << ", " << c.up.y << ", " << c.up.z << ")");
        glm::quat q = LookRotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1, kTol);
        ExpectVecNear(Forward(q), glm::normalize(c.forward));
        // The new up is the given up with its forward part taken away.
        ExpectVecNear(Up(q), glm::normalize(ProjectOnPlane(c.up, c.forward)));
    }
    // Leaving out up means +y, so looking along +x is a plain yaw of 90.
    ExpectSameRotation(LookRotation({1, 0, 0}), Euler(0, 90, 0));
    // Looking equally down and ahead is a positive pitch of 45 with no yaw or roll.
    glm::vec3 downAhead = EulerAngles(LookRotation({0, -1, 1}));
    EXPECT_NEAR(downAhead.x, 45, 1e-3f);
    EXPECT_NEAR(DeltaAngle(downAhead.y, 0), 0, 1e-3f);
    EXPECT_NEAR(DeltaAngle(downAhead.z, 0), 0, 1e-3f);
}

TEST(Rotation, LookRotationEdgeCases) {
    // No direction to face yields the identity, written with w first.
    ExpectSameRotation(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
    // Forward along up: it still faces forward, turned the short way from +z.
    for (glm::vec3 forward : {glm::vec3(0, 1, 0), glm::vec3(0, -2, 0)}) {
        glm::quat q = LookRotation(forward);
        EXPECT_NEAR(glm::length(q), 1, kTol);
        ExpectVecNear(Forward(q), glm::normalize(forward));
        // The short way from +z to +y or -y is a turn about x, so the right side does not move.
        ExpectVecNear(Right(q), {1, 0, 0});
    }
    // Nearly along up, on either side of the point where the roll is given up, it must still face
    // forward precisely and give an orthonormal frame.
    const glm::vec3 up = glm::normalize(glm::vec3(0.3f, 0.4f, 0.5f));
    for (float nudge : {1e-5f, 2e-4f}) {
        SCOPED_TRACE(nudge);
        glm::vec3 forward = glm::normalize(up + glm::vec3(nudge, -nudge, 0.3f * nudge));
        glm::quat q = LookRotation(forward, up);
        EXPECT_NEAR(glm::length(q), 1, kTol);
        ExpectVecNear(Forward(q), forward, 1e-6f);
        // Up and right must stay perpendicular to forward even where the given up is almost
        // parallel to it.
        EXPECT_NEAR(glm::dot(Up(q), Forward(q)), 0, 1e-6f);
        EXPECT_NEAR(glm::dot(Right(q), Forward(q)), 0, 1e-6f);
    }
}

TEST(Rotation, FromToRotationTurnsOneDirectionOntoTheOther) {
    // The second pair already agrees. The last three are opposite, so their cross product is zero
    // and gives no axis to turn about; some perpendicular has to be picked.
    const std::pair<glm::vec3, glm::vec3> cases[] = {
        {{0, 0, 1}, {1, 0, 0}},  {{0, 0, 1}, {0, 0, 1}},  {{1, 2, 3}, {-3, 0.5f, 2}},
        {{0, 0, 1}, {0, 0, -1}}, {{0, 1, 0}, {0, -5, 0}}, {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(::testing::Message() << "from (" << from.x << ", " << from.y << ", " << from.z << ") to (" << to.x
                                          << ", " << to.y << ", " << to.z << ")");
        glm::quat q = FromToRotation(from, to);
        EXPECT_NEAR(glm::length(q), 1, kTol);
        // Both sides are normalised because a rotation keeps length while the pairs differ in
        // theirs.
        ExpectVecNear(q * glm::normalize(from), glm::normalize(to));
    }
    // A half turn of a level direction stays level: it turns about y.
    ExpectVecNear(Up(FromToRotation({0, 0, 1}, {0, 0, -1})), {0, 1, 0});
    EXPECT_NEAR(QuatAngle(FromToRotation({0, 0, 1}, {1, 0, 1}), glm::quat(1, 0, 0, 0)), 45, 1e-3f);
    // A zero vector gives nothing to turn from, so the result is the identity.
    ExpectSameRotation(FromToRotation({0, 0, 0}, {1, 0, 0}), glm::quat(1, 0, 0, 0));
}

TEST(Rotation, AngleAxisQuatAngleAndRotateTowards) {
    // The axis may have any length, but a zero axis gives no rotation at all, whatever the angle.
    ExpectSameRotation(AngleAxis(90, {0, 2, 0}), Euler(0, 90, 0));
    ExpectSameRotation(AngleAxis(30, {1, 0, 0}), Euler(30, 0, 0));
    ExpectSameRotation(AngleAxis(45, {0, 0, 0}), glm::quat(1, 0, 0, 0));

    EXPECT_NEAR(QuatAngle(Euler(0, 30, 0), Euler(0, 100, 0)), 70, 1e-3f);
    EXPECT_NEAR(QuatAngle(Euler(0, 10, 0), Euler(0, 350, 0)), 20, 1e-3f);
    EXPECT_NEAR(QuatAngle(Euler(0, 0, 0), Euler(0, 180, 0)), 180, 1e-3f);
    glm::quat q = Euler(10, 20, 30);
    EXPECT_NEAR(QuatAngle(q, -q), 0, 1e-3f);  // the same rotation
    // The cosine of half this angle rounds to 1 in a float, so a measure based on the arc cosine
    // alone would report 0.
    EXPECT_NEAR(QuatAngle(q, q * AngleAxis(0.01f, {0, 1, 0})), 0.01f, 1e-4f);

    glm::quat from = Euler(0, 0, 0), to = Euler(0, 90, 0);
    // A step of 30 out of 90 degrees must leave exactly 60 to go.
    glm::quat step = RotateTowards(from, to, 30);
    EXPECT_NEAR(QuatAngle(from, step), 30, 1e-3f);
    EXPECT_NEAR(QuatAngle(step, to), 60, 1e-3f);
    ExpectSameRotation(RotateTowards(from, to, 120), to);  // never past the target
    // The remaining angle is zero here, so a step divided by it would give no usable fraction.
    ExpectSameRotation(RotateTowards(to, to, 5), to);
    // Takes the short way even when the target is stored with the opposite sign.
    EXPECT_NEAR(QuatAngle(from, RotateTowards(from, -to, 30)), 30, 1e-3f);
}

}  // namespace
}  // namespace tf
