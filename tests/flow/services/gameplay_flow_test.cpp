/*
 * Checks the slow motion, the kill combo and the haptics that one GameplayFlow component drives.
 * Slow motion is followed through the global time scale, by calling its update directly and
 * counting calls. The combo is driven with hand-picked durations, so its windows can be tested
 * without real frames. Haptics are read from the device's static counter and last kind, which is
 * why tests compare with a count taken beforehand. The LastKill tests link the component to real
 * guards through a registry.
 */
#include "flow/services/gameplay_flow.h"
#include "enemies/enemy_fixture.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/prefs/pref_store.h"
#include "flow/services/ingame_settings.h"
#include "flow/services/singleton_haptic.h"
#include "support/game_fixture.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_end_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf {
namespace {

class Pacing : public testing::GameTest {
protected:
    // Steps once so that the component has started, which is when the normal time scale of 1.1 is
    // in place.
    GameplayFlow& Flow() {
        GameplayFlow& flow = Make("Flow").Add<GameplayFlow>();
        Step();
        return flow;
    }
    /// Frames of slow-motion update until `done` holds.
    template <class Done>
    int FramesUntil(GameplayFlow& flow, Done done) {
        int frames = 0;
        // The limit ends the loop if the condition is never met, so a broken phase shows up as a
        // wrong count and not as a hanging test.
        while (!done() && frames < 1000) {
            flow.SlowmoUpdate(0);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Pacing, SlowMotionSinksInTenFramesAndReturnsInEightyTwo) {
    GameplayFlow& flow = Flow();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.1f);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    flow.GoSlowMo();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.6f);
    // The update is passed 0 each time and still advances, so progress goes by calls. The scale
    // drops from 0.6 to 0.5 in ten of them, then climbs from 0.5 to 1.1 in 82.
    EXPECT_EQ(FramesUntil(flow, [&] { return !flow.slowmoEnter(); }), 10);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_TRUE(flow.phaseTwo());
    EXPECT_EQ(FramesUntil(flow, [&] { return !flow.phaseTwo(); }), 82);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.1f);
}

TEST_F(Pacing, WithoutPhaseTwoTheFloorHolds) {
    GameplayFlow& flow = Flow();
    flow.noPhaseTwo = true;
    flow.GoSlowMo();
    FramesUntil(flow, [&] { return !flow.slowmoEnter(); });
    // A hundred updates are more than the 82 a return would take, so a return that had begun would
    // be visible in the scale.
    for (int i = 0; i < 100; ++i) flow.SlowmoUpdate(0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(Pacing, TheSinkingWaitsWhileTheEndScreensShowAndTheReturnDoesNot) {
    SceneObject& ui = Spawn(R"(
        name: Interface
        components: [{type: UIConnector, uiEndNode: End}]
        children: [{name: End, active: false, components: [{type: UIEndNode}]}]
    )");
    SceneObject& end = ui.transform().GetChild(0).object();
    GameplayFlow& flow = Flow();
    flow.GoSlowMo();
    end.SetActive(true);
    // Thirty updates would finish the sinking three times over. The scale stays at 0.6, and after
    // the marker is hidden the full ten updates are still needed, so none of the paused ones
    // counted.
    for (int i = 0; i < 30; ++i) flow.SlowmoUpdate(0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.6f) << "paused while the end marker shows";
    end.SetActive(false);
    EXPECT_EQ(FramesUntil(flow, [&] { return !flow.slowmoEnter(); }), 10);
    end.SetActive(true);
    EXPECT_EQ(FramesUntil(flow, [&] { return !flow.phaseTwo(); }), 82) << "the return runs on";
}

TEST_F(Pacing, KillsWithinTheWindowsMakeOneComboThatEndsAfterAPause) {
    GameplayFlow& flow = Flow();
    flow.KillComboRefresh();
    flow.KillComboUpdate(0.5f);
    flow.KillComboRefresh();  // within the 0.6 s collection
    flow.KillComboUpdate(0.7f);
    EXPECT_EQ(flow.killComboN(), 2);
    flow.KillComboUpdate(0.3f);
    flow.KillComboRefresh();  // within 0.4 s of the collection's end
    EXPECT_EQ(flow.killComboN(), 3);
    // The third kill came after the 0.6 s collection and does not reopen it. At 0.35 s the combo
    // is still inside the 0.4 s window, and at 0.45 s it has ended and the count is back to 0.
    flow.KillComboUpdate(0.35f);
    EXPECT_TRUE(flow.killComboStarted());
    flow.KillComboUpdate(0.1f);
    EXPECT_FALSE(flow.killComboStarted());
    EXPECT_EQ(flow.killComboN(), 0);
}

TEST_F(Pacing, HapticsFollowTheEventsAndStopWhenVibrationIsOff) {
    GameplayFlow& flow = Flow();
    IngameSettings& settings = Make("Settings").Add<IngameSettings>();
    Step();
    const int before = Device::vibrationCount();
    flow.OnPlayerDamage(false);
    EXPECT_EQ(Device::vibrationCount(), before) << "indirect damage is felt by nobody";
    flow.OnPlayerDamage(true);
    EXPECT_EQ(Device::lastVibration(), HapticKind::Warning);
    flow.OnPlayerDeath();
    EXPECT_EQ(Device::lastVibration(), HapticKind::Failure);
    settings.SwitchVibro();
    EXPECT_EQ(app().prefs().GetInt(IngameSettings::VIBRO_MUTED), 1);
    flow.OnPlayerDamage(true);
    SingletonHaptic::ForceHaptic(HapticTypes::Success);
    // The two are the direct damage and the death. Neither the switch itself nor the two requests
    // made while vibration is off add to the count, and the second of those goes straight to
    // SingletonHaptic.
    EXPECT_EQ(Device::vibrationCount(), before + 2);
    settings.SwitchVibro();
    SingletonHaptic::ForceHaptic(HapticTypes::Selection);
    EXPECT_EQ(Device::lastVibration(), HapticKind::Selection);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

class LastKill : public testing::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Guards are created before the registry and the flow component, so both find all three
        // when they are set up.
        for (int i = 0; i < 3; ++i) guards.push_back(MakeGuard("Guard" + std::to_string(i), {float(i) * 2, 0, 4}));
        MakeRegistry();
        flow = &Make("Flow").Add<GameplayFlow>();
        Step();
    }
    std::vector<Guard> guards;
    GameplayFlow* flow = nullptr;
};

TEST_F(LastKill, OnlyTheBlowAtTheLastGuardSlowsTime) {
    // The kill count is set by hand, with no guard really dying. The event is raised before the
    // blow is counted, so with three guards the last one is recognised at a count of 2, and at 1
    // nothing slows down.
    flow->killsN.SetValue(1);
    registry->RaisePrehitEvent(*guards[0].fsm);
    EXPECT_FALSE(flow->slowmoEnter()) << "two are still alive";
    flow->killsN.SetValue(2);
    registry->RaisePrehitEvent(*guards[2].fsm);
    EXPECT_TRUE(flow->slowmoEnter());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.6f);
}

TEST_F(LastKill, KillsAndHitsOnGuardsAreFeltAndCounted) {
    const int before = Device::vibrationCount();
    guards[0].damageable->DoDamage(1, {0, 0, 1}, {});
    // The blow is a hit and a kill at once, yet it gives one vibration and not two.
    EXPECT_EQ(Device::vibrationCount(), before + 1);
    EXPECT_EQ(Device::lastVibration(), HapticKind::MediumImpact);
    EXPECT_TRUE(flow->killComboStarted());
    EXPECT_EQ(flow->killComboN(), 1);
}

}  // namespace
}  // namespace tf
