/*
 * Checks Cooldown, a length of time that becomes ready once it has run out. Set places a timer in
 * the SingletonTimer registry or restarts the one still pending, frames advance it there, and its
 * end makes the cooldown ready through a call tied to the owner. The cooldown and its timer can
 * therefore outlast one another, and the tests look at both sides.
 */
#include "framework/timers/cooldown.h"

#include "engine/core/codec.h"
#include "framework/framework_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tf {
namespace {

// Exact in binary, so two of four steps give a readiness of 0.5 without rounding.
constexpr float kStep = 1.0f / 16.0f;

// An empty component that serves as the owner a cooldown is tied to.
class Holder : public Component {};

class CooldownTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The registry must be in the scene before a cooldown is set, since it holds and advances
        // the timers.
        registry = &Make("Timers").Add<SingletonTimer>();
        owner = &Make("Owner").Add<Holder>();
    }
    void Frames(int count) { Step(count, kStep); }

    SingletonTimer* registry = nullptr;
    Holder* owner = nullptr;
};

TEST_F(CooldownTest, BecomesReadyOnceItsTimeHasRunOut) {
    Cooldown cooldown(4 * kStep, owner, true);
    EXPECT_TRUE(cooldown.Ready());
    EXPECT_EQ(cooldown.GetReadiness(), 1) << "no timer held";
    cooldown.Set();
    EXPECT_FALSE(cooldown.Ready());
    EXPECT_TRUE(cooldown.IsSet());
    EXPECT_EQ(cooldown.GetReadiness(), 0);
    Frames(2);
    EXPECT_FLOAT_EQ(cooldown.GetReadiness(), 0.5f);
    // Five frames in all for a length of four, so the check falls clearly after the end.
    Frames(3);
    EXPECT_TRUE(cooldown.Ready());
    EXPECT_FALSE(cooldown.IsSet());
    EXPECT_EQ(cooldown.GetReadiness(), 1);
}

TEST_F(CooldownTest, SetRestartsAPendingTimerAndAddsANewOneAfterItRanOut) {
    Cooldown cooldown(4 * kStep, owner, true);
    cooldown.Set();
    Frames(3);
    // A new length does not touch the running timer. It counts from the next Set, which also puts
    // the elapsed time back to zero.
    cooldown.time = 2 * kStep;
    cooldown.Set();
    ASSERT_EQ(registry->timers().size(), 1u) << "the same handle restarted";
    EXPECT_EQ(registry->timers()[0]->timer, 0);
    EXPECT_EQ(registry->timers()[0]->time, 2 * kStep) << "and given the current length";
    Frames(3);
    EXPECT_TRUE(cooldown.Ready());

    // Kept for comparison: a timer that has run out is replaced by a new one, unlike the pending
    // timer above, which was restarted.
    SingletonTimer::Handle spent = registry->timers()[0];
    cooldown.Set();
    ASSERT_EQ(registry->timers().size(), 1u);
    EXPECT_NE(registry->timers()[0], spent) << "a new handle, in the spent one's slot";
    EXPECT_FALSE(cooldown.Ready());
}

TEST_F(CooldownTest, StopPausesAndAPausedOrZeroLengthCooldownIsNotSet) {
    Cooldown cooldown(2 * kStep, owner, false);
    EXPECT_FALSE(cooldown.Ready()) << "made not ready, it starts at once";
    // The five frames that follow exceed the length of two, yet it does not become ready, because
    // a stopped timer gathers no time.
    cooldown.Stop();
    EXPECT_FALSE(cooldown.IsSet());
    Frames(5);
    EXPECT_FALSE(cooldown.Ready());
    cooldown.Unstop();
    Frames(3);
    EXPECT_TRUE(cooldown.Ready());

    // Dividing the elapsed time by a length of zero would give 0/0. Such a cooldown never reads as
    // set, but it still needs one frame to become ready.
    Cooldown instant(0, owner, true);
    instant.Set();
    EXPECT_FALSE(instant.IsSet());
    EXPECT_EQ(instant.GetReadiness(), 0) << "a zero length reads as just begun, not as NaN";
    Frames(1);
    EXPECT_TRUE(instant.Ready());
}

TEST_F(CooldownTest, CancelDisarmsUntilTheNextSetRunsOut) {
    Cooldown cooldown(2 * kStep, owner, true);
    cooldown.Set();
    // Taken before Cancel, so that the timer can still be examined once the cooldown has let go of
    // it.
    SingletonTimer::Handle timer = registry->timers()[0];
    cooldown.Cancel();
    EXPECT_FALSE(cooldown.Ready());
    EXPECT_EQ(cooldown.GetReadiness(), 1);
    EXPECT_TRUE(timer->finished);
    EXPECT_FALSE(timer->enabled);
    // Well past the length: a cancelled timer counts as finished but does not make the cooldown
    // ready.
    Frames(5);
    EXPECT_FALSE(cooldown.Ready());
    cooldown.Set();
    Frames(3);
    EXPECT_TRUE(cooldown.Ready());
    EXPECT_EQ(registry->timers().size(), 1u) << "the cancelled slot was reused";

    Cooldown never;
    // There is no timer to cancel here, but the call still takes away the readiness a new cooldown
    // starts with.
    never.Cancel();
    EXPECT_FALSE(never.Ready());
}

TEST_F(CooldownTest, OutlivedByItsTimerOrOutlivingItsOwnerIsSafe) {
    auto gone = std::make_unique<Cooldown>(kStep, nullptr, true);
    gone->Set();
    // The timer is still pending when its cooldown is destroyed, so its end must not reach back
    // into the freed object.
    gone.reset();
    Frames(3);

    Cooldown owned(kStep, owner, true);
    owned.Set();
    // With the owner gone the timer's call is dropped, so this cooldown stays unready however many
    // frames pass.
    SceneObject::Destroy(owner->object());
    Frames(3);
    EXPECT_FALSE(owned.Ready()) << "its call went with its owner";
}

TEST_F(CooldownTest, ContentSetsOnlyItsLength) {
    Cooldown loaded;
    Cooldown source(3, owner, true);
    source.Set();
    // The source is running and not ready, but the copy takes over just its length of 3 and keeps
    // its own fresh state.
    CodecOf<Cooldown>().Copy(&loaded, &source, CloneMap::Identity());
    EXPECT_EQ(loaded.time, 3);
    EXPECT_TRUE(loaded.Ready());
    EXPECT_FALSE(loaded.IsSet());
}

}  // namespace
}  // namespace tf
