/*
 * Checks an alarm from end to end: one call alerts a guard through its machine, the lamps come on
 * shortly after, and they go dark once the alarm's time has passed. The fixture builds a guard,
 * three lamps, the guard registry and the alarm, in that order, and the tests then only advance
 * time and count the lit lamps.
 */
#include "enemies/perception/alert_enabler.h"

#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/perception/kills_manager.h"
#include "enemies/perception/look_mod_fsm.h"
#include "enemies/senses_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

// With an empty Cycle the machine runs no module by itself, so a change in the looking module
// comes from the alarm.
class StillFSM : public EnemyFSM {
public:
    void Cycle(float) override {}
};

class AlertEnablerTest : public testing::SensesTest {
protected:
    void SetUp() override {
        SensesTest::SetUp();
        Make("Kills").Add<KillsManager>().alertTime = 5;
        SceneObject& guard = Make("Guard");
        guard.SetActive(false);
        guard.Add<StillFSM>();
        look = &guard.Add<LookModFSM>();
        guard.SetActive(true);
        for (int i = 0; i < 3; ++i) lamps.push_back(&Make("Lamp").Add<AlertLight>());
        Make("Registry").Add<EnemyCollection>();
        alarm = &Make("Alarm").Add<AlertEnabler>();
        // Differs from the five seconds of the kills manager, so the lamp timing below shows that
        // the alarm's own length counts for the lamps.
        alarm->alertTime = 2;
        Step();
    }
    int Lit() const {
        int lit = 0;
        for (AlertLight* lamp : lamps) lit += lamp->CurActive() ? 1 : 0;
        return lit;
    }

    LookModFSM* look = nullptr;
    std::vector<AlertLight*> lamps;
    AlertEnabler* alarm = nullptr;
};

TEST_F(AlertEnablerTest, AnAlarmAlertsTheGuardsLightsTheLampsInTurnAndEndsAfterItsTime) {
    alarm->Alert({3, 0, 3});
    EXPECT_TRUE(look->IsAlerted()) << "the guard's machine passed the alarm to its looking module";
    EXPECT_EQ(Lit(), 0) << "the lamps follow a moment later";
    StepSeconds(0.95f);
    EXPECT_EQ(Lit(), 3);
    StepSeconds(0.9f);
    EXPECT_EQ(Lit(), 3) << "still within its two seconds";
    // About 3.05 s after the alarm: its two seconds are over and the lamps have had a further
    // second to go out one by one.
    StepSeconds(1.2f);
    EXPECT_EQ(Lit(), 0) << "the lamps go dark in turn once it ends";
}

TEST_F(AlertEnablerTest, ALevelWithoutAnAlarmIgnoresIt) {
    alarm->hasAlert = false;
    alarm->Alert({3, 0, 3});
    StepSeconds(1);
    EXPECT_FALSE(look->IsAlerted());
    EXPECT_EQ(Lit(), 0);
}

}  // namespace
}  // namespace tf
