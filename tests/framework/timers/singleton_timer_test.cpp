/*
 * Runs a timer registry frame by frame and checks when its timers fire, which slots they occupy
 * and who owns them. The fixture puts one registry and one hit counter in the scene, and because
 * that registry is then the current instance, the static calls reach it. Tests add timers, advance
 * whole frames of a sixteenth of a second, then compare the hits with the state read through the
 * handles. Exact comparisons of elapsed time rely on that binary step. A test that adds a second
 * registry redirects later static calls to it.
 */
#include "framework/timers/singleton_timer.h"

#include "engine/core/time.h"
#include "framework/framework_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace tf {
namespace {

// An exact binary fraction, so that elapsed times add up without rounding.
constexpr float kStep = 1.0f / 16.0f;

/// Counts the calls it receives.
class Counter : public Component {
public:
    void Hit() { ++hits; }
    // The component itself is the callback's target, so a timer added without an owner takes this
    // counter as its owner.
    Callback Call() { return Callback(this, &Counter::Hit); }
    int hits = 0;
};

class TimerTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        registry = &Make("Timers").Add<SingletonTimer>();
        counter = &Make("Counter").Add<Counter>();
    }
    void Frames(int count) { Step(count, kStep); }

    SingletonTimer* registry = nullptr;
    Counter* counter = nullptr;
};

// One row of the firing table. The start value is elapsed time the timer already has when added,
// and firesOnFrame counts from 1, since the test first runs firesOnFrame - 1 quiet frames.
struct FiringCase {
    float delay;
    float start;
    int firesOnFrame;
};

class TimerFiringTest : public TimerTest, public ::testing::WithParamInterface<FiringCase> {};

// For a delay of 2/16 the elapsed time reads 1/16, 2/16 and 3/16 on successive frames, and only
// the third is greater. Starting at 2/16 with a delay of 4/16 gives 3/16, 4/16 and 5/16, so that
// case also fires on frame 3.
TEST_P(TimerFiringTest, FiresOnceTheElapsedTimeExceedsTheDelay) {
    const FiringCase c = GetParam();
    SingletonTimer::Handle timer = SingletonTimer::AddTimer(c.delay, counter->Call(), false, c.start);
    Frames(c.firesOnFrame - 1);
    EXPECT_EQ(counter->hits, 0);
    EXPECT_FALSE(timer->finished);
    Frames(1);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_TRUE(timer->finished);
    EXPECT_EQ(timer->timer, 0);
    Frames(5);
    EXPECT_EQ(counter->hits, 1) << "a one-shot fires once";
}

INSTANTIATE_TEST_SUITE_P(Delays, TimerFiringTest,
                         ::testing::Values(FiringCase{2 * kStep, 0, 3},  // equal to the delay is not enough
                                           FiringCase{4 * kStep, 2 * kStep, 3}, FiringCase{0, 0, 1},
                                           FiringCase{kStep / 2, 0, 1}));

TEST_F(TimerTest, LoopedTimerRestartsFromZeroAndNeverFinishes) {
    // At 2.5 steps the timer fires on its third frame, and since it restarts from zero, on frames
    // 3, 6 and 9.
    SingletonTimer::Handle timer = SingletonTimer::AddTimer(2 * kStep + kStep / 2, counter->Call(), true);
    Frames(9);
    EXPECT_EQ(counter->hits, 3) << "the excess over the delay is dropped at each firing";
    EXPECT_FALSE(timer->finished);

    Counter& everyFrame = Make("Every").Add<Counter>();
    SingletonTimer::AddTimer(0, everyFrame.Call(), true);
    Frames(4);
    EXPECT_EQ(everyFrame.hits, 4);
    // With a scale of zero the elapsed time stays at 0, which is not greater than the delay of 0.
    Time::SetTimeScale(0);
    Frames(2);
    EXPECT_EQ(everyFrame.hits, 4) << "a frame without time passing fires nothing";
}

TEST_F(TimerTest, ScaledTimersStopWithTimeWhileUnscaledOnesGoOn) {
    Counter& unscaledHits = Make("Unscaled").Add<Counter>();
    SingletonTimer& unscaled = Make("Realtime").Add<SingletonTimer>();
    unscaled.unscaled = true;
    // The timers are added to each registry directly, because the static call would send both to
    // the current instance. Half a step of delay lets one frame of passing time fire them.
    registry->_AddTimer(kStep / 2, counter->Call(), false, 0, nullptr);
    unscaled._AddTimer(kStep / 2, unscaledHits.Call(), false, 0, nullptr);
    Time::SetTimeScale(0);
    Frames(3);
    EXPECT_EQ(counter->hits, 0);
    EXPECT_EQ(unscaledHits.hits, 1);
}

TEST_F(TimerTest, ClearingEnabledFreezesTheElapsedTime) {
    // Two frames before the pause and two after it add up to exactly the delay, so the hit comes
    // only with the third frame after enabling.
    SingletonTimer::Handle timer = SingletonTimer::AddTimer(4 * kStep, counter->Call());
    Frames(2);
    timer->enabled = false;
    Frames(10);
    EXPECT_EQ(timer->timer, 2 * kStep);
    EXPECT_EQ(counter->hits, 0);
    timer->enabled = true;
    Frames(2);
    EXPECT_EQ(counter->hits, 0);
    Frames(1);
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(TimerTest, FinishedSlotsAreReusedFirstFoundAndStayFindableUntilThen) {
    SingletonTimer::Handle first = SingletonTimer::AddTimer(0, counter->Call());
    SingletonTimer::Handle paused = SingletonTimer::AddTimer(0, counter->Call());
    // A disabled timer is not advanced, so it stays unfinished even with a delay of 0, and its
    // slot cannot be taken.
    paused->enabled = false;
    Frames(1);
    EXPECT_TRUE(first->finished);
    EXPECT_TRUE(SingletonTimer::FindTimer(first));

    SingletonTimer::Handle next = SingletonTimer::AddTimer(1, counter->Call());
    EXPECT_FALSE(SingletonTimer::FindTimer(first));
    EXPECT_EQ(registry->timers(), (std::vector<SingletonTimer::Handle>{next, paused}))
        << "the finished slot is taken; a paused handle keeps its own";
    // Both slots now hold unfinished timers, so this one is appended as the third.
    SingletonTimer::AddTimer(1, counter->Call());
    EXPECT_EQ(registry->timers().size(), 3u);
}

TEST_F(TimerTest, TimersAddedByACallAdvanceInTheSamePassOnlyAtLaterSlots) {
    Counter& appended = Make("Appended").Add<Counter>();
    Counter& reused = Make("Reused").Add<Counter>();
    SingletonTimer::Handle looped;
    looped = SingletonTimer::AddTimer(0,
                                      Callback(*counter,
                                               [&] {
                                                   counter->Hit();
                                                   // The check on the first hit makes the loop add a
                                                   // single timer instead of one per firing. That timer
                                                   // lands in slot 1, which the running pass has yet to
                                                   // reach.
                                                   if (counter->hits == 1) SingletonTimer::AddTimer(0, appended.Call());
                                               }),
                                      true);
    Frames(1);
    EXPECT_EQ(appended.hits, 1) << "appended during the pass, so advanced in it";

    // A one-shot is finished before its call, so the timer its call adds takes its slot and
    // waits for the next pass.
    Counter& oneShot = Make("OneShot").Add<Counter>();
    // Declared outside the call because the lambda fills it by reference when the outer timer
    // fires, a frame after this scope sets it up.
    SingletonTimer::Handle inner;
    SingletonTimer::Handle outer = SingletonTimer::AddTimer(0, Callback(oneShot, [&] {
                                                                oneShot.Hit();
                                                                inner = SingletonTimer::AddTimer(0, reused.Call());
                                                            }));
    ASSERT_EQ(registry->timers()[1], outer) << "took the appended timer's finished slot";
    // The pass is at slot 1 when the inner timer replaces the outer one there, and it moves on
    // without visiting the slot again.
    Frames(1);
    EXPECT_EQ(oneShot.hits, 1);
    EXPECT_EQ(registry->timers()[1], inner);
    EXPECT_EQ(reused.hits, 0);
    Frames(1);
    EXPECT_EQ(reused.hits, 1);
}

TEST_F(TimerTest, OwnerAndLabelComeFromTheOwnerOrTheCallsTarget) {
    SingletonTimer::Handle byTarget = SingletonTimer::AddTimer(1, counter->Call());
    EXPECT_EQ(byTarget->owner.get(), counter);
    EXPECT_EQ(byTarget->ownerName, counter->TypeName());

    // An explicit owner takes precedence over the call's target.
    SingletonTimer::Handle byOwner = SingletonTimer::AddTimer(1, counter->Call(), false, 0, registry);
    EXPECT_EQ(byOwner->owner.get(), registry);
    EXPECT_EQ(byOwner->ownerName, "SingletonTimer");

    // The target here is a scene object and not a component, so the timer gets a label but no
    // owner.
    SceneObject& plain = Make("Plain");
    SingletonTimer::Handle unowned = SingletonTimer::AddTimer(1, Callback(plain, [] {}));
    EXPECT_FALSE(unowned->owner);
    EXPECT_EQ(unowned->ownerName, "Plain (SceneObject)");

    EXPECT_THROW(SingletonTimer::AddTimer(1, Callback{}), std::invalid_argument);
}

TEST_F(TimerTest, ACallWhoseTargetIsGoneNeverRuns) {
    SingletonTimer::Handle timer = SingletonTimer::AddTimer(kStep / 2, counter->Call());
    SceneObject::Destroy(counter->object());
    // A frame of zero length carries out the destruction without advancing the timer, so the timer
    // runs out only after its target is gone.
    Step(1, 0);  // the destruction happens at the end of this frame
    Frames(2);
    EXPECT_TRUE(timer->finished);
    EXPECT_FALSE(timer->callBackAction.IsBound());
}

TEST_F(TimerTest, FinishMyTimersFinishesOnlyThatOwnersTimers) {
    Counter& other = Make("Other").Add<Counter>();
    SingletonTimer::Handle mine = SingletonTimer::AddTimer(kStep / 2, counter->Call(), true);
    SingletonTimer::Handle theirs = SingletonTimer::AddTimer(kStep / 2, other.Call(), true);
    // A null owner matches no timer here: the other counter's loop still fires on both frames
    // below.
    SingletonTimer::FinishMyTimers(nullptr);
    SingletonTimer::FinishMyTimers(counter);
    Frames(2);
    EXPECT_TRUE(mine->finished);
    // Finishing is separate from pausing and leaves the enabled flag as it was.
    EXPECT_TRUE(mine->enabled);
    EXPECT_EQ(counter->hits, 0);
    EXPECT_EQ(other.hits, 2);
}

TEST_F(TimerTest, AThrowingCallIsAFaultAndTheOthersStillRun) {
    ExpectFaults(1);
    SingletonTimer::AddTimer(0, Callback(*counter, [] { throw std::runtime_error("broken on purpose"); }));
    // Added second, so it takes the slot after the throwing timer and is advanced later in the
    // same pass.
    SingletonTimer::AddTimer(0, counter->Call());
    Frames(1);
    EXPECT_EQ(counter->hits, 1);
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].where, "timer of " + std::string(counter->TypeName()));
}

TEST_F(TimerTest, TheLastEnabledRegistryTakesNewTimersWhileTheFirstKeepsItsOwn) {
    SingletonTimer::Handle early = SingletonTimer::AddTimer(2 * kStep, counter->Call());
    SingletonTimer& second = Make("Second").Add<SingletonTimer>();
    EXPECT_EQ(SingletonTimer::instance().get(), &second);
    SingletonTimer::Handle late = SingletonTimer::AddTimer(2 * kStep, counter->Call());
    EXPECT_EQ(registry->timers(), (std::vector<SingletonTimer::Handle>{early}));
    EXPECT_EQ(second.timers(), (std::vector<SingletonTimer::Handle>{late}));
    // Each registry advances its own timer past 2/16 on the third frame, which makes two hits on
    // the shared counter.
    Frames(3);
    EXPECT_EQ(counter->hits, 2);

    registry->SetEnabled(false);
    registry->SetEnabled(true);
    EXPECT_EQ(SingletonTimer::instance().get(), registry) << "enabled again, the first is the instance again";
}

TEST_F(TimerTest, WithoutARegistryAddingATimerThrows) {
    SceneObject::Destroy(registry->object());
    Step(1, 0);
    EXPECT_FALSE(SingletonTimer::instance()) << "a destroyed instance reads as none";
    EXPECT_THROW(SingletonTimer::AddTimer(1, counter->Call()), NullRefError);

    Restart();
    EXPECT_FALSE(SingletonTimer::instance()) << "a new run starts with no instance";
}

}  // namespace
}  // namespace tf
