/*
 * Times the swing of a guard that looks from side to side about a centre of 90 degrees, and what
 * an interruption does to it. A sweep lasts 2 s and reaches 60 degrees to each side, then the
 * guard rests for 1 s.
 */
#include "enemies/fsm/sweep_mod_fsm.h"

#include "enemies/enemy_fixture.h"
#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class SweepTest : public testing::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        guard = &Make("Guard");
        guard->transform().SetEulerAngles({0, 90, 0});
        guard->Add<Damageable2>();
        guard->Add<testing::PlainEnemy>();
        sweep = &guard->Add<SweepModFSM>();
        sweep->rotationTime = 2;
        sweep->rotationSpan = 60;
        sweep->waitTime = 1;
        Step();  // starts; the first sweep begins
    }
    /// Degrees from the centre the guard faces now.
    float Off() const { return DeltaAngle(90, guard->transform().eulerAngles().y); }

    SceneObject* guard = nullptr;
    SweepModFSM* sweep = nullptr;
};

TEST_F(SweepTest, SwingsToEachSideThenPausesFacingTheCentre) {
    // The sweep peaks at 0.5 s on one side and at 1.5 s on the other, and is back at the centre at
    // 2 s. The checks fall at 0.5, 1.5, 2.05, 2.95 and 3.65 s, the last one 0.65 s into the next
    // sweep.
    StepSeconds(0.5f);
    EXPECT_NEAR(Off(), 60, 1.5f);
    StepSeconds(1);
    EXPECT_NEAR(Off(), -60, 1.5f);
    StepSeconds(0.55f);
    EXPECT_TRUE(sweep->Waiting());
    EXPECT_NEAR(Off(), 0, 0.01f);
    StepSeconds(0.9f);
    EXPECT_NEAR(Off(), 0, 0.01f) << "the pause";
    StepSeconds(0.7f);
    EXPECT_GT(Off(), 30) << "the next sweep";
}

TEST_F(SweepTest, AnInterruptedSweepResumesNearTheCentreAndFinishesItsSecondHalf) {
    StepSeconds(0.5f);
    ASSERT_GT(Off(), 55);
    sweep->Interrupt();
    Step();
    EXPECT_NEAR(Off(), 0, 4) << "snapped to about the middle of the sweep";
    StepSeconds(0.5f);
    EXPECT_NEAR(Off(), -60, 2);
    StepSeconds(0.55f);
    EXPECT_TRUE(sweep->Waiting());
    EXPECT_NEAR(sweep->GetPrevAng(), 90, 0.01f);
}

}  // namespace
}  // namespace tf
