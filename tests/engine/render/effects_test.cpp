/*
 * Runs particle systems and trails frame by frame and checks their counts, positions and speeds,
 * without reading any pixels. Settings go in before the first Step, and time passes only through
 * Step and StepSeconds, so the results follow from simple arithmetic on the rates and lifetimes.
 */
#include "engine/render/particles.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <array>

namespace tf {
namespace {

class Effects : public testing::AppTest {};

TEST_F(Effects, ParticlesFallUnderGravityAndDieAtTheirLifetime) {
    SceneObject& object = Make("Sparks");
    object.transform().SetPosition({0, 10, 0});
    ParticleSystem& system = object.Add<ParticleSystem>();
    system.shape = ParticleShape::Box;
    // A box without size and a start speed of zero put the particles at the object's own position
    // at rest, leaving gravity as the only cause of motion.
    system.shapeBoxSize = glm::vec3(0);
    system.startSpeed = {0, 0};
    system.startLifetime = {1, 1};
    system.gravityModifier = 1;
    system.emissionRate = 0;
    system.looping = false;
    system.duration = 3;
    // Five particles at time 0; with an emission rate of 0 nothing else adds to the count.
    system.bursts = {ParticleBurst{0, 5}};

    Step();
    ASSERT_EQ(system.particleCount(), 5);
    std::array<Particle, 3> buffer;
    EXPECT_EQ(system.GetParticles(buffer), 3) << "no more than the buffer holds";
    EXPECT_NEAR(buffer[0].position.y, 10, 0.01f);

    StepSeconds(0.5f);
    ASSERT_EQ(system.GetParticles(buffer), 3);
    // Half a second of free fall from rest: about g t^2 / 2 = 1.23 units.
    EXPECT_NEAR(buffer[0].position.y, 10 - 1.23f, 0.15f);
    // Free fall gives about 9.81 * 0.5 = 4.9 units per second downwards, less a little for frame
    // steps.
    EXPECT_LT(buffer[0].velocity.y, -4.5f);
    EXPECT_NEAR(buffer[0].position.x, 0, 1e-4f);

    // Brings the age to about 1.1 seconds, past the lifetime of one.
    StepSeconds(0.6f);
    EXPECT_EQ(system.particleCount(), 0) << "each lived one second";
    StepSeconds(1.0f);
    EXPECT_EQ(system.particleCount(), 0) << "a burst of a cycle that does not loop comes once";
}

TEST_F(Effects, EmissionFollowsTheRateAndStopAndClearEndIt) {
    ParticleSystem& system = Make("Smoke").Add<ParticleSystem>();
    system.emissionRate = 30;
    // Ten seconds outlast the whole test, so the count shows emission alone: 30 a second for one
    // second gives about 30.
    system.startLifetime = {10, 10};
    StepSeconds(1.0f);
    EXPECT_NEAR(system.particleCount(), 30, 2);
    system.Stop();
    const int before = system.particleCount();
    StepSeconds(0.5f);
    EXPECT_EQ(system.particleCount(), before) << "stopping ends emission, not the living";
    system.Clear();
    EXPECT_EQ(system.particleCount(), 0);
    system.Play();
    StepSeconds(0.5f);
    // Half a second at 30 a second gives about 15.
    EXPECT_GT(system.particleCount(), 10);
}

TEST_F(Effects, ATrailFollowsItsObjectExpiresAndClears) {
    SceneObject& object = Make("Bullet");
    TrailRenderer& trail = object.Add<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        object.transform().SetPosition({0, 0, static_cast<float>(i)});
        Step();
    }
    // Each move of one unit exceeds the minimum distance of 0.1, so each frame adds a point.
    EXPECT_EQ(trail.positionCount(), 10);
    EXPECT_EQ(trail.GetPosition(trail.positionCount() - 1), glm::vec3(0, 0, 9));
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    Step();
    EXPECT_EQ(trail.positionCount(), 1) << "it starts afresh where the object is";
    StepSeconds(1.0f);
    EXPECT_EQ(trail.positionCount(), 1) << "a resting object keeps only its newest point";
}

}  // namespace
}  // namespace tf
