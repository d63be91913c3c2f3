#include "enemies/fsm/patrol_mod_fsm.h"

#include "enemies/enemy_fixture.h"
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tf {
namespace {

using Leg = std::pair<int, float>;  // the point headed for, and the wait before leaving for it

class PatrolTest : public testing::EnemyTest {
protected:
    /// A walking guard at the first of `points`, facing +z, on a body that floats (no floor needed).
    PatrolModFSM& MakePatrol(const std::vector<glm::vec3>& points, bool cycled, float rotationTime) {
        guardObject = &Make("Guard");
        guardObject->transform().SetPosition(points.front());
        auto& body = guardObject->Add<Rigidbody>();
        body.SetUseGravity(false);
        body.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
        guardObject->Add<CapsuleCollider>();
        guardObject->Add<Damageable2>();
        guardObject->Add<testing::PlainEnemy>();
        SceneObject& route = Make("Route");
        for (glm::vec3 point : points) SceneObject::Create("Point", route.transform()).transform().SetPosition(point);
        guardObject->transform().SetParent(nullptr);
        auto& patrol = guardObject->Add<PatrolModFSM>();
        patrol.patrolMode = PatrolModFSM::PatrolMode::Patrol;
        patrol.patrolPointsLocal = &route.transform();
        patrol.cycled = cycled;
        patrol.rotationTime = rotationTime;
        patrol.wait1 = 0.5f;
        patrol.wait2 = 1;
        patrol.walkSpeedBase = 3;
        return patrol;
    }

    /// Runs until `count` legs have begun, each with the wait it was given.
    std::vector<Leg> Legs(PatrolModFSM& patrol, std::size_t count) {
        std::vector<Leg> legs;
        int target = -2;
        for (int frame = 0; frame < 60 * 40 && legs.size() < count; ++frame) {
            Step();
            if (patrol.PatrolPoint() != target) {
                target = patrol.PatrolPoint();
                legs.emplace_back(target, patrol.WaitTime());
            }
        }
        return legs;
    }

    SceneObject* guardObject = nullptr;
};

TEST_F(PatrolTest, BackAndForthWaitsTheLongerWaitAtBothEnds) {
    PatrolModFSM& patrol = MakePatrol({{0, 0, 0}, {0, 0, 3}, {0, 0, 6}}, false, 0.1f);
    const std::vector<Leg> expected{{0, 0.5f}, {1, 1}, {2, 0.5f}, {1, 1}, {0, 0.5f}, {1, 1}, {2, 0.5f}};
    EXPECT_EQ(Legs(patrol, expected.size()), expected);
}

TEST_F(PatrolTest, ALoopCountsOnlyItsFirstPointAsAnEnd) {
    PatrolModFSM& patrol = MakePatrol({{0, 0, 0}, {0, 0, 3}, {3, 0, 3}}, true, 0.1f);
    const std::vector<Leg> expected{{0, 0.5f}, {1, 1}, {2, 0.5f}, {0, 0.5f}, {1, 1}, {2, 0.5f}};
    EXPECT_EQ(Legs(patrol, expected.size()), expected);
}

TEST_F(PatrolTest, ALongTurnHoldsUpTheWalkAndAShortOneDoesNot) {
    // Facing +z, the way back to the first point is a half turn: 2 s at 90 degrees a second.
    PatrolModFSM& slow = MakePatrol({{0, 0, 0}, {0, 0, 3}}, false, 2);
    const std::vector<Leg> legs = Legs(slow, 3);
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs[1], (Leg{1, 1})) << "straight ahead: no turn to wait for";
    EXPECT_FLOAT_EQ(legs[2].second, 1 + 2) << "the half turn back is added to the end's wait";
}

TEST_F(PatrolTest, AnInterruptedGuardWaitsThePointsWaitAgainAndGoesOnToTheSamePoint) {
    PatrolModFSM& patrol = MakePatrol({{0, 0, 0}, {0, 0, 6}}, false, 0.1f);
    while (patrol.PatrolPoint() != 1) Step();
    StepSeconds(1.5f);  // the wait of 1 s, then half a second of walking
    const float z = guardObject->transform().position().z;
    ASSERT_GT(z, 0.5f);
    ASSERT_LT(z, 5.5f);
    patrol.Interrupt();
    Step();
    EXPECT_NEAR(guardObject->transform().position().z, z, 0.06f);
    StepSeconds(0.85f);
    EXPECT_NEAR(guardObject->transform().position().z, z, 0.06f) << "it waits the point's wait again";
    StepSeconds(0.5f);
    EXPECT_GT(guardObject->transform().position().z, z + 0.5f);
    EXPECT_EQ(patrol.PatrolPoint(), 1);
}

}  // namespace
}  // namespace tf
