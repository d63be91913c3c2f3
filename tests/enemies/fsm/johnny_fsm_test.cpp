/*
 * Drives JohnnyFSM through its three modules, moving, wandering and shooting, and checks which one
 * is current after a sight, a noise, an alarm or a death. Recording modules stand in for the real
 * ones and count their acts, so a test can tell the frame of a switch from the frames in which the
 * new module works. Sight is controlled by enabling the agent's character, noise comes through
 * NoiseTransmitter, and alarms are direct calls on the machine. Noises and alarms take effect
 * within the call, while sight needs a frame.
 */
#include "enemies/fsm/johnny_fsm.h"

#include "enemies/damage/damageable2.h"
#include "enemies/enemy_fixture.h"
#include "enemies/perception/shooting_base_fsm.h"
#include "enemies/perception/wandering_mod_fsm.h"
#include "enemies/senses_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tf {
namespace {

/// A wandering module that records what it was told.
class RecordingWanderer : public WanderingModFSM {
public:
    void Hear(glm::vec3 noisePos) override { heard.push_back(noisePos); }
    void Alert(glm::vec3 position, bool) override {
        alerts.push_back(position);
        alerted = true;
    }
    bool IsAlerted() override { return alerted; }
    void Act(float) override { ++acts; }
    bool isFinished() override { return finished; }
    std::vector<glm::vec3> heard, alerts;
    bool alerted = false, finished = false;
    int acts = 0;
};

/// Eyes only: the real cone test, and a count of the frames it shot.
class WatchingGun : public ShootingBaseFSM {
public:
    void Act(float) override { ++acts; }
    void Interrupt() override {}
    bool isFinished() override { return false; }
    void Disable() override {}
    int acts = 0;
};

class JohnnyTest : public testing::SensesTest {
protected:
    void SetUp() override {
        SensesTest::SetUp();
        character->SetEnabled(false);  // out of sight until a test shows it
        guard = &Make("Guard");
        damageable = &guard->Add<Damageable2>();
        johnny = &guard->Add<JohnnyFSM>();
        mover = &guard->Add<testing::RecordingMover>();
        wanderer = &guard->Add<RecordingWanderer>();
        gun = &guard->Add<WatchingGun>();
        // This part switches the machine off at death, which the last test relies on.
        guard->Add<FSMDisableOnDeath>();
        Make("Enemies").Add<EnemyCollection>();
        Step();
    }
    ModuleFSM* Current() const { return johnny->Current(); }

    SceneObject* guard = nullptr;
    Damageable2* damageable = nullptr;
    JohnnyFSM* johnny = nullptr;
    testing::RecordingMover* mover = nullptr;
    RecordingWanderer* wanderer = nullptr;
    WatchingGun* gun = nullptr;
};

TEST_F(JohnnyTest, ShootsWhileItSeesTheAgentThenLooksWhereItLostItAndGoesBackToItsRounds) {
    EXPECT_EQ(Current(), mover);
    EXPECT_GT(mover->acts, 0);
    character->SetEnabled(true);
    Step();
    EXPECT_EQ(Current(), gun);
    EXPECT_EQ(gun->acts, 0) << "no act on the frame of the switch";
    Step(3);
    EXPECT_EQ(gun->acts, 3);
    // The agent moves and vanishes before the same frame, so the guard never has a frame in which
    // it sees the agent here. The place passed to the wanderer is therefore read when sight is
    // lost, not remembered from the last frame of seeing.
    agent->transform().SetPosition({1, 0, 2});
    character->SetEnabled(false);
    Step();
    EXPECT_EQ(Current(), wanderer);
    ASSERT_EQ(wanderer->heard.size(), 1u);
    EXPECT_EQ(wanderer->heard[0], glm::vec3(1, 0, 2)) << "it goes to look where it last saw the agent";
    Step(2);
    EXPECT_EQ(wanderer->acts, 2);
    wanderer->finished = true;
    // Taken before the switch, so that an act in the same frame would show up as a difference.
    const int moves = mover->acts;
    Step();
    EXPECT_EQ(Current(), mover);
    EXPECT_EQ(mover->acts, moves) << "the switch back is the frame's work";
}

TEST_F(JohnnyTest, IgnoresNoisesThatAreTooCloseItsOwnOrHeardWhileShooting) {
    NoiseTransmitter::RaiseNoise({0, 0, 0.9f}, nullptr);
    // At 3 units this noise is well within hearing. It is ignored only because its source is the
    // guard's own Damageable2.
    NoiseTransmitter::RaiseNoise({0, 0, 3}, damageable);
    NoiseTransmitter::RaiseNoise({0, 0, 6}, nullptr);  // beyond the hearing range of 5
    EXPECT_EQ(Current(), mover);
    EXPECT_TRUE(wanderer->heard.empty());
    // About 2.83 units away, between the near limit and the range of 5, and from no known source,
    // so the guard reacts at once without a frame.
    NoiseTransmitter::RaiseNoise({2, 0, 2}, nullptr);
    EXPECT_EQ(Current(), wanderer);
    EXPECT_EQ(wanderer->heard, (std::vector<glm::vec3>{{2, 0, 2}}));
    character->SetEnabled(true);
    Step();
    ASSERT_EQ(Current(), gun);
    NoiseTransmitter::RaiseNoise({-2, 0, 2}, nullptr);
    EXPECT_EQ(Current(), gun);
    EXPECT_EQ(wanderer->heard.size(), 1u);
}

TEST_F(JohnnyTest, AnAlarmSendsACalmGuardToLookButNotAShootingOne) {
    johnny->Alert({4, 0, 4}, true);
    EXPECT_EQ(Current(), wanderer);
    EXPECT_EQ(wanderer->alerts, (std::vector<glm::vec3>{{4, 0, 4}}));
    // This spot is about 12.7 units away, which an ordinary noise with a range of 5 would not
    // cover.
    johnny->HearGuranteed({9, 0, 9});
    EXPECT_EQ(wanderer->heard, (std::vector<glm::vec3>{{9, 0, 9}})) << "heard however far";
    character->SetEnabled(true);
    Step();
    ASSERT_EQ(Current(), gun);
    johnny->Alert({-4, 0, 4}, false);
    EXPECT_EQ(Current(), gun);
    EXPECT_EQ(wanderer->alerts.size(), 1u);
}

TEST_F(JohnnyTest, ADeadGuardNeitherActsNorHears) {
    damageable->DoDamage(1, {0, 0, 1}, {});
    // The machine is off as soon as DoDamage returns, before another frame runs.
    EXPECT_FALSE(johnny->enabled());
    const int moves = mover->acts;
    Step(5);
    // The same noise sends a living guard to look in the test above, so silence here is due to the
    // death alone.
    NoiseTransmitter::RaiseNoise({2, 0, 2}, nullptr);
    EXPECT_EQ(mover->acts, moves);
    EXPECT_TRUE(wanderer->heard.empty());
    EXPECT_EQ(Current(), mover);
}

}  // namespace
}  // namespace tf
