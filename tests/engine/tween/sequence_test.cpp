/*
 * Builds tween sequences, steps game time through them and checks where objects stand and when
 * callbacks ran. Calls that append move the end of the timeline on, joined tweens share the start
 * of the one before, and inserted ones sit at a given time. The fixture's list of named, timed
 * notes is the common record of the callbacks. Later tests cover ending a sequence early, through
 * a target, its owner or a tween inside it, and the rules on when a timeline may still be changed.
 */
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tf {
namespace {

// With linear easing the expected positions in between are plain proportions of the way.
constexpr TweenOptions kLinear{.ease = Ease::Linear};

class Sequences : public testing::AppTest {
protected:
    Transform& Thing(const std::string& name) { return Make(name).transform(); }

    /// A callback that notes the game time at which it ran, under `name`.
    std::function<void()> Note(const std::string& name) {
        // The name is captured by value because the callback runs long after Note has returned.
        // The time is read when the callback runs.
        return [this, name] { noted.emplace_back(name, Time::time()); };
    }

    std::vector<std::pair<std::string, double>> noted;
};

TEST_F(Sequences, AppendJoinInsertIntervalsAndCallbacksLandOnTheirTimes) {
    SceneObject& director = Make("Director");
    Transform& flyer = Thing("Flyer");
    Transform& grower = Thing("Grower");
    Transform& early = Thing("Early");
    int done = 0;
    // A pause, a callback, two tweens together, a callback, a pause and a last callback; and, placed
    // by time, a tween and a callback that moves the flyer before its own turn comes.
    const TweenSequence sequence = Tween::Sequence(director)
                                       .AppendInterval(2)
                                       .AppendCallback(Note("pause over"))
                                       .Append(Tween::LocalMoveX(flyer, 10, 1.3f, kLinear))
                                       .Join(Tween::Scale(grower, 2.0f, 1.3f, kLinear))
                                       .AppendCallback(Note("arrived"))
                                       .AppendInterval(1)
                                       .AppendCallback(Note("last"))
                                       .Insert(0.5f, Tween::Scale(early, 3.0f, 0.5f, kLinear))
                                       .InsertCallback(1,
                                                       [&] {
                                                           flyer.SetLocalPosition({4, 0, 0});
                                                       })
                                       .OnComplete([&] { ++done; });
    // 2 + 1.3 + 1 = 4.3. The joined tween runs alongside the move and adds nothing, and the
    // inserted items end at 1 s, well inside.
    EXPECT_FLOAT_EQ(sequence.Duration(), 4.3f);

    StepSeconds(0.75f);
    // The inserted tween runs from 0.5 to 1 s, so at 0.75 s it is half way from 1 to 3.
    EXPECT_NEAR(early.localScale().x, 2, 1e-3f);
    StepSeconds(1.9f);  // 2.65 s: half way through the joined pair
    // The callback at 1 s put the flyer at 4, and half of the way from 4 to 10 is 7. Had the tween
    // read its start when it was created, the result would be 5.
    EXPECT_NEAR(flyer.localPosition().x, 7, 1e-3f) << "it read its start when its turn came";
    EXPECT_NEAR(grower.localScale().x, 1.5f, 1e-3f);
    StepSeconds(2);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(flyer.localPosition().x, 10);

    const std::map<std::string, double> expected{{"pause over", 2.0}, {"arrived", 3.3}, {"last", 4.3}};
    ASSERT_EQ(noted.size(), expected.size()) << "each callback runs once";
    for (const auto& [name, time] : noted) {
        // A callback runs in the first frame that reaches its time, so it may be up to one frame
        // late but not early; the small slack covers rounding.
        EXPECT_GE(time, expected.at(name) - 1e-6) << name;
        EXPECT_LT(time, expected.at(name) + kFrame) << name;
    }
    EXPECT_EQ(noted[0].first, "pause over");
    EXPECT_EQ(noted[2].first, "last");
}

TEST_F(Sequences, TweensInsideKeepTheirOwnDelaysAndCallbacks) {
    SceneObject& lift = Make("Lift");
    Transform& rider = Thing("Rider");
    Transform& cabin = Thing("Cabin");
    const TweenSequence sequence =
        Tween::Sequence(lift)
            .Append(Tween::LocalMove(rider, {0, 0, 2}, 0.5f, kLinear).OnComplete(Note("walked in")))
            .Append(Tween::LocalMoveY(rider, 5, 1, {.ease = Ease::InQuad, .delay = 0.5f}).OnStart(Note("rising")))
            .Join(Tween::LocalMoveY(cabin, 5, 1, {.ease = Ease::InQuad, .delay = 0.5f}));
    // The walk takes 0.5 s, then the delay of 0.5 s and the rise of 1 s follow. A tween's own
    // delay therefore counts towards the length of the sequence.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2);
    StepSeconds(1.5f);
    // The rise runs from 1 to 2 s. At 1.5 s it is half over, InQuad turns 0.5 into 0.25, and a
    // quarter of 5 is 1.25.
    EXPECT_NEAR(rider.localPosition().y, 1.25f, 1e-4f) << "a quarter of InQuad's way";
    EXPECT_EQ(rider.localPosition().z, 2) << "from where it walked to";
    EXPECT_NEAR(cabin.localPosition().y, 1.25f, 1e-4f);
    StepSeconds(0.6f);
    EXPECT_EQ(rider.localPosition(), glm::vec3(0, 5, 2));
    ASSERT_EQ(noted.size(), 2u);
    EXPECT_EQ(noted[0].first, "walked in");
    EXPECT_NEAR(noted[0].second, 0.5, kFrame);
    EXPECT_EQ(noted[1].first, "rising");
    EXPECT_NEAR(noted[1].second, 1.0, kFrame) << "it starts once its own delay is over";
}

TEST_F(Sequences, KillOrCompleteByTargetReachesTheWholeSequence) {
    SceneObject& owner = Make("Owner");
    Transform& coin = Thing("Coin");
    Transform& other = Thing("Other");
    const TweenSequence killed = Tween::Sequence(owner)
                                     .Append(Tween::LocalMoveX(coin, 10, 0.5f, kLinear))
                                     .Join(Tween::LocalMoveX(other, 10, 1, kLinear))
                                     .AppendCallback(Note("killed"));
    Step(45);
    // 45 frames are 0.75 s: the coin's tween ended at 0.5 s, while the other one stands at 7.5 of
    // 10. A further 60 frames would have carried it to the end had it gone on.
    Tweens::Kill(coin);
    EXPECT_FALSE(killed.IsActive()) << "the coin's part has played, but the sequence is still about it";
    Step(60);
    EXPECT_FLOAT_EQ(other.localPosition().x, 7.5f) << "the sequence stopped as a whole";
    EXPECT_TRUE(noted.empty());

    // Completing jumps every tween to its end and runs the callbacks that were still due, in order.
    Transform& card = Thing("Card");
    Tween::Sequence(owner)
        .Append(Tween::LocalMoveX(card, 3, 1).OnComplete(Note("first")))
        .AppendCallback(Note("between"))
        .Append(Tween::LocalMoveY(card, 4, 1).OnComplete(Note("second")))
        .OnComplete(Note("whole"));
    Step(10);
    // Only ten frames in, the second tween has not begun, yet it too is brought to its end.
    // Callbacks of the tweens and of the sequence run in timeline order, with the sequence's own
    // OnComplete last.
    Tweens::Complete(card);
    EXPECT_EQ(card.localPosition(), glm::vec3(3, 4, 0));
    std::vector<std::string> order;
    for (const auto& [name, time] : noted) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "between", "second", "whole"}));

    // The owner counts as a target too.
    const TweenSequence owned = Tween::Sequence(owner).AppendInterval(1);
    Tweens::Kill(owner);
    EXPECT_FALSE(owned.IsActive());
}

TEST_F(Sequences, ALostTargetSkipsItsTweenButALostOwnerStopsTheSequence) {
    SceneObject& owner = Make("Owner");
    SceneObject& lost = Make("Lost");
    Transform& kept = Thing("Kept");
    Tween::Sequence(owner)
        .Append(Tween::LocalMoveX(lost.transform(), 10, 1))
        .Join(Tween::LocalMoveX(kept, 10, 1))
        .AppendCallback(Note("end"));
    Step(10);
    SceneObject::Destroy(lost);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(kept.localPosition().x, 10);
    // The sequence goes on without the lost tween, so its callback still runs at the end of the
    // joined one.
    ASSERT_EQ(noted.size(), 1u);

    SceneObject& doomed = Make("Doomed");
    Transform& stays = Thing("Stays");
    const TweenSequence orphaned = Tween::Sequence(doomed)
                                       .Append(Tween::LocalMoveX(stays, 10, 1, kLinear))
                                       .AppendCallback(Note("orphan"))
                                       .OnComplete(Note("orphan done"));
    Step(30);
    SceneObject::Destroy(doomed);
    StepSeconds(1);
    EXPECT_FALSE(orphaned.IsActive());
    // After 30 frames the tween is about half way, near 5. The limit of 6 leaves room for a few
    // frames, while a sequence that kept running would reach 10.
    EXPECT_LT(stays.localPosition().x, 6);
    // The one note is from the first sequence; neither the callback nor OnComplete of the orphaned
    // one ran.
    EXPECT_EQ(noted.size(), 1u);
}

TEST_F(Sequences, ATimelineIsFixedOnceItRunsAndTakesOnlyFreshTweens) {
    SceneObject& owner = Make("Owner");
    Transform& t = Thing("T");
    const TweenHandle loose = Tween::Scale(t, 2.0f, 1);
    // One frame is enough to make the tween count as started, after which no sequence accepts it.
    Step();
    EXPECT_THROW(Tween::Sequence(owner).Append(loose), std::logic_error) << "it has run on its own already";

    const TweenHandle fresh = Tween::Scale(t, 2.0f, 1);
    const TweenSequence sequence = Tween::Sequence(owner).Append(fresh);
    EXPECT_THROW(Tween::Sequence(owner).Append(fresh), std::logic_error) << "one sequence at a time";
    EXPECT_THROW(sequence.Append(Tween::Sequence(owner)), std::logic_error) << "sequences do not nest";
    Step();
    // The step has set the sequence running, and from then on even an interval is refused.
    EXPECT_THROW(sequence.AppendInterval(1), std::logic_error);
    EXPECT_TRUE(fresh.IsActive());
    // Killing a tween held by a sequence ends the whole sequence, not just that tween.
    fresh.Kill();
    EXPECT_FALSE(sequence.IsActive()) << "a tween inside is controlled through its sequence";

    const TweenHandle stray = Tween::Scale(t, 5.0f, 0.1f);
    // Appending to an ended sequence does not throw, unlike appending to a running one; the tween
    // handed over is ended instead.
    sequence.Append(stray);
    EXPECT_FALSE(stray.IsActive()) << "placed in a sequence that has ended, it does not run on its own";
}

}  // namespace
}  // namespace tf
