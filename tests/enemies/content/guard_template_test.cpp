/*
 * Spawns the game's own guard template on a flat floor and checks its half turn and its fall when
 * killed. The first test steps time to just before and just after each expected change, so its
 * waits add up and depend on one another. The second kills the guard with one hit, looks at what
 * is switched off at once, then lets physics run until body and gun have settled.
 */
#include "enemies/damage/damageable2.h"
#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/enemy_fixture.h"
#include "enemies/fsm/patrol_mod_fsm.h"
#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

/// The game's own guard template, on a floor.
class GuardTemplateTest : public testing::EnemyTest {
protected:
    void SetUp() override {
        options_.contentDir = TF_GAME_CONTENT;
        EnemyTest::SetUp();
        SceneObject& floor = Make("Floor");
        // The box is 1 high and centred at -0.5, so its top lies at height 0, which the height
        // checks rely on.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.Add<BoxCollider>().SetSize({30, 1, 30});
    }

    // The overrides are appended as YAML after the name line, so they must begin with a top-level
    // key. An empty string spawns the template unchanged.
    SceneObject& SpawnGuard(std::string_view overrides) {
        SceneObject& guard =
            Spawn(std::string("template: templates/enemies/guard\nname: Guard\n") + std::string(overrides));
        return guard;
    }
    static float Yaw(const SceneObject& guard) { return guard.transform().eulerAngles().y; }
};

TEST_F(GuardTemplateTest, TurnsHalfRoundOnTheSpotWithTheClipPlayedInTheTurnTime) {
    SceneObject& guard = SpawnGuard("components:\n  - {type: PatrolModFSM, lookTime: 3, rotationTime: 1}\n");
    PatrolModFSM& patrol = *guard.Get<PatrolModFSM>();
    Animator& animator = *guard.Get<Animator>();
    // Elapsed time is 2.9 s here, 3.2 s in the middle of the turn and 4.3 s after it: the look
    // ends at 3 s and the turn at 4 s.
    StepSeconds(2.9f);
    EXPECT_TRUE(patrol.IsRotated());
    EXPECT_NEAR(DeltaAngle(0, Yaw(guard)), 0, 1);
    StepSeconds(0.3f);
    EXPECT_FALSE(patrol.IsRotated()) << "the turn clip is playing";
    EXPECT_FLOAT_EQ(animator.speed(), 2) << "the 2 s clip plays in the 1 s turn";
    StepSeconds(1.1f);
    EXPECT_TRUE(patrol.IsRotated()) << "the clip's end event tells the patrol";
    EXPECT_EQ(patrol.HalfTurn(), 1);
    // Half a turn may come out as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::abs(DeltaAngle(0, Yaw(guard))), 180, 3);
    // The remembered angle is exact, while the yaw reached by playing the clip may be off by up to
    // 3 degrees.
    EXPECT_NEAR(patrol.GetPrevAng(), 180, 0.01f);
    // It looks for 3 s counted from the end of the turn, then turns again.
    StepSeconds(2.5f);
    EXPECT_TRUE(patrol.IsRotated());
    EXPECT_FLOAT_EQ(animator.speed(), 1);
    StepSeconds(1.6f);
    EXPECT_TRUE(patrol.IsRotated());
    EXPECT_EQ(patrol.HalfTurn(), 0);
    EXPECT_NEAR(DeltaAngle(0, Yaw(guard)), 0, 3) << "and back the other way";
    EXPECT_NEAR(guard.transform().position().x, 0, 0.05f);
    EXPECT_NEAR(guard.transform().position().z, 0, 0.05f);
}

TEST_F(GuardTemplateTest, FallsAsARagdollThrownByTheKillingHitAndLetsGoOfItsGun) {
    SceneObject& guard = SpawnGuard("");
    MakeRegistry();
    Step(2);
    EnemyRagdoll& ragdoll = *guard.Get<EnemyRagdoll>();
    // The gun is looked up before the kill, since it leaves the guard's hierarchy and could not be
    // found below it afterwards.
    Transform& gun = *guard.transform().FindDeep("Gun");
    ASSERT_NE(ragdoll.HitBone(), nullptr);
    guard.Get<Damageable2>()->DoDamage(1, {0, 0, -1}, {0, 2, 6});
    // No frame has run since the hit, so machine, animator and capsule must be switched off within
    // DoDamage itself.
    EXPECT_FALSE(guard.Get<EnemyFSM>()->enabled());
    EXPECT_FALSE(guard.Get<Animator>()->enabled());
    EXPECT_FALSE(guard.Get<CapsuleCollider>()->enabled());
    StepSeconds(0.4f);
    EXPECT_EQ(gun.parent(), nullptr) << "the gun left the hand";
    EXPECT_TRUE(gun.object().Get<BoxCollider>()->enabled());
    EXPECT_GT(ragdoll.RootBone()->position().z, 0.5f) << "thrown along the hit";
    StepSeconds(4);
    EXPECT_TRUE(guard.Get<Ragdoll>()->atRest()) << "it lands and comes to rest";
    EXPECT_LT(ragdoll.RootBone()->position().y, 0.45f);
    // The floor's top is at 0; the 0.05 allows for slight sinking at the contact.
    EXPECT_GT(gun.position().y, -0.05f) << "the gun lies on the floor, not under it";
}

}  // namespace
}  // namespace tf
