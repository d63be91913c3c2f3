/*
 * Starts tweens on scene transforms, floats and a two-dimensional value, steps the application a
 * known number of frames, and compares the values with ones worked out by hand. A default step
 * lasts a sixtieth of a second, so Step(30) takes a one-second tween to its half-way point. The
 * factories bind a tween to a target and give back a handle, which the tests use to ask whether it
 * still runs, while Tweens::Kill and Tweens::Complete act on what is bound to a target. Many
 * callbacks capture test locals by reference, so such a test has to run its tween to the end or
 * stop it before returning.
 */
#include "engine/tween/tween.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tf {
namespace {

// With linear easing, progress equals elapsed time over duration, so a move from 0 to 10 stands at
// 5 half way and the expected values need no easing curve.
constexpr TweenOptions kLinear{.ease = Ease::Linear};

/// A component with one animatable value, for the generic tweens.
class Dial : public Component {
public:
    float value = 0;
    // Counted by the setters that need it, so that a test can tell whether a tween still calls its
    // setter even when the value no longer changes.
    int writes = 0;
};

class Tweening : public testing::AppTest {
protected:
    Transform& Thing(const std::string& name = "Thing") { return Make(name).transform(); }
};

TEST_F(Tweening, RunsOnGameTimeWithOutQuadByDefaultAndEndsExactly) {
    Transform& t = Thing();
    t.SetLocalScale(glm::vec3(0));
    int completed = 0;
    // No easing is given, so the default shows in the numbers: half way, OutQuad gives 1 - (1 -
    // 0.5)^2 = 0.75, where a linear tween would be at 0.5.
    const TweenHandle tween = Tween::Scale(t, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    Step(30);
    EXPECT_NEAR(t.localScale().x, 0.75f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-4f);
    EXPECT_EQ(tween.Duration(), 1.0f);
    Step(30);
    // The end is compared exactly, without a tolerance: the last write has to be the end value
    // itself and not the sum of many small steps.
    EXPECT_EQ(t.localScale(), glm::vec3(1));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completed, 1);
    // Extra frames after the end show that the completion callback does not run a second time.
    Step(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweening, ReadsItsStartValueWhenItsDelayIsOver) {
    Transform& t = Thing();
    // A negative time stands for "not started yet", since game time does not go below zero here.
    double startedAt = -1;
    Tween::LocalMove(t, {10, 0, 0}, 1.0f, {.ease = Ease::Linear, .delay = 0.5f}).OnStart([&] {
        startedAt = Time::time();
    });
    Step(15);
    EXPECT_EQ(t.localPosition(), glm::vec3(0)) << "nothing is written during the delay";
    EXPECT_LT(startedAt, 0);
    // The target is moved while the tween still waits. The start value must be read at 0.5
    // seconds, so the tween runs from 4 to 10 and is at 4 + 6 * 0.5 = 7 half way; a start read at
    // creation would give 5.
    t.SetLocalPosition({4, 0, 0});
    Step(15);
    EXPECT_NEAR(startedAt, 0.5, 1e-4);
    Step(30);
    EXPECT_NEAR(t.localPosition().x, 7.0f, 1e-3f) << "half way from where it was when the delay ended";
    Step(30);
    EXPECT_EQ(t.localPosition(), glm::vec3(10, 0, 0));
}

TEST_F(Tweening, RelativeTweensGoByTheirEndFromTheStart) {
    Transform& mover = Thing("Mover");
    mover.SetLocalPosition({1, 1, 1});
    // Relative ends are added to the start: y goes from 1 to 1 + 2 = 3, and the dial below from 2
    // to 2 + 3 = 5.
    Tween::LocalMoveY(mover, 2, 1.0f, {.relative = true});

    Transform& spinner = Thing("Spinner");
    // A relative turn is followed by its angle, so half of 270 is 135 degrees. Blending straight
    // between the two orientations would take the 90 degree way back and pass 315 instead.
    Tween::LocalRotate(spinner, {0, 270, 0}, 1.0f, {.ease = Ease::Linear, .relative = true});

    Dial& dial = Make("Dial").Add<Dial>();
    dial.value = 2;
    Tween::To(
        dial, [&] { return dial.value; }, [&](float v) { dial.value = v; }, 3.0f, 1.0f, {.relative = true});

    Step(30);
    // Changes x in the middle of the y tween and hands y back as it is. If the tween wrote a whole
    // stored position, x would return to 1.
    mover.SetLocalPosition({5, mover.localPosition().y, 1});
    EXPECT_NEAR(EulerAngles(spinner.localRotation()).y, 135, 0.05f) << "a turn goes the long way when asked";
    Step(30);
    EXPECT_EQ(mover.localPosition(), glm::vec3(5, 3, 1)) << "an axis tween leaves the other axes alone";
    EXPECT_NEAR(EulerAngles(spinner.localRotation()).y, 270, 0.05f);
    EXPECT_FLOAT_EQ(dial.value, 5);
}

TEST_F(Tweening, AbsoluteRotationsTakeTheShortWayRound) {
    Transform& t = Thing();
    t.SetEulerAngles({0, 350, 0});
    // From 350 to 10 degrees the short way is 20 degrees through 0, so the half-way orientation is
    // 0; the long way would pass 180.
    Tween::Rotate(t, {0, 10, 0}, 1.0f, kLinear);
    Step(30);
    EXPECT_LT(QuatAngle(t.rotation(), Euler(0, 0, 0)), 0.05f);
    Step(30);
    EXPECT_LT(QuatAngle(t.rotation(), Euler(0, 10, 0)), 0.01f);
}

TEST_F(Tweening, UnscaledTweensRunWhileTheGameIsPausedAndScaledOnesWait) {
    Transform& scaled = Thing("Scaled");
    Transform& unscaled = Thing("Unscaled");
    const TweenHandle waiting = Tween::Scale(scaled, 2.0f, 0.5f);
    const TweenHandle running = Tween::Scale(unscaled, 2.0f, 0.5f, {.unscaled = true});
    // A sequence has its own clock and delay; the tweens inside follow it.
    Transform& sequenced = Thing("Sequenced");
    int sequenceDone = 0;
    // The inner tween is not marked unscaled, yet it has to finish while game time stands still,
    // because the sequence drives it.
    Tween::Sequence(sequenced, {.delay = 0.25f, .unscaled = true})
        .Append(Tween::Scale(sequenced, 2.0f, 0.25f))
        .OnComplete([&] { ++sequenceDone; });
    Time::SetTimeScale(0);
    // 14 frames are about 0.233 seconds, just short of the 0.25 second delay. The 16 frames after
    // that make 0.5 seconds in total, which is the delay plus the inner tween and also the whole
    // length of the plain unscaled tween.
    Step(14);
    EXPECT_EQ(sequenced.localScale(), glm::vec3(1)) << "still in its delay";
    Step(16);
    EXPECT_EQ(scaled.localScale(), glm::vec3(1));
    EXPECT_TRUE(waiting.IsActive());
    EXPECT_EQ(unscaled.localScale(), glm::vec3(2));
    EXPECT_FALSE(running.IsActive());
    EXPECT_EQ(sequenced.localScale(), glm::vec3(2));
    EXPECT_EQ(sequenceDone, 1);
    Time::SetTimeScale(0.5f);
    // 30 frames at half speed are 0.25 seconds of game time, half of the tween's duration. OutQuad
    // gives 0.75 there, so the scale is 1 + 0.75 * (2 - 1) = 1.75.
    Step(30);
    EXPECT_NEAR(scaled.localScale().x, 1.75f, 1e-4f) << "a quarter second of game time: half way";
}

TEST_F(Tweening, KilledTweensStopWhereTheyAreAndCompletedOnesJumpToTheirEnd) {
    Transform& killed = Thing("Killed");
    Transform& completed = Thing("Completed");
    int killedDone = 0, completedDone = 0;
    Tween::LocalMoveX(killed, 10, 1.0f, kLinear).OnComplete([&] { ++killedDone; });
    // A second tween on the same target, so that Kill has more than one to stop. At half time it
    // has gone from 1 to 2 on its way to 3.
    Tween::Scale(killed, 3.0f, 1.0f, kLinear);
    Tween::LocalMoveX(completed, 10, 1.0f, kLinear).OnComplete([&] { ++completedDone; });
    Step(30);
    Tweens::Kill(killed);
    Tweens::Complete(completed);
    // Checked before another frame runs: Kill leaves the half-way value, while Complete writes the
    // end and calls the callback at once.
    EXPECT_FLOAT_EQ(killed.localPosition().x, 5);
    EXPECT_FLOAT_EQ(completed.localPosition().x, 10);
    EXPECT_EQ(completedDone, 1);
    Step(30);
    EXPECT_FLOAT_EQ(killed.localPosition().x, 5);
    EXPECT_FLOAT_EQ(killed.localScale().x, 2) << "every tween of the target stopped";
    EXPECT_EQ(killedDone, 0);
    EXPECT_EQ(completedDone, 1);

    // Completing a tween that still waits starts it first, so a relative end is measured from its start.
    Transform& waiting = Thing("Waiting");
    waiting.SetLocalPosition({1, 0, 0});
    int starts = 0, ends = 0;
    const TweenHandle tween =
        Tween::LocalMoveX(waiting, 2, 1.0f, {.delay = 5, .relative = true}).OnStart([&] { ++starts; }).OnComplete([&] {
            ++ends;
        });
    // The five second delay has not passed, so the start value is not read yet. Complete has to
    // read it first, giving 1 + 2 = 3, and to run the start callback as well as the completion
    // callback, once each.
    tween.Complete();
    EXPECT_FLOAT_EQ(waiting.localPosition().x, 3);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(tween.IsActive());
    // The handle outlives its tween. Killing through it after the end must do nothing, so the
    // completion count stays at 1.
    tween.Kill(true);
    Step();
    EXPECT_EQ(ends, 1);
}

TEST_F(Tweening, PunchSwingsAlongItsOffsetAndComesBack) {
    struct Case {
        float elasticity;
        bool swingsBehind;
    };
    // The two ends of the elasticity range: at 1 the swing also goes well behind the starting
    // point, at 0 it stays on the side of the offset.
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.elasticity);
        Transform& t = Thing();
        t.SetLocalPosition({1, 2, 3});
        Tween::PunchPosition(t, {8, 0, 0}, 1.0f, 4, c.elasticity, kLinear);
        // Both extremes start at 0, the resting offset, so a punch that does not swing back leaves
        // behind at 0 and passes the -1e-4 limit.
        float ahead = 0, behind = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            const glm::vec3 offset = t.localPosition() - glm::vec3(1, 2, 3);
            ahead = std::max(ahead, offset.x);
            behind = std::min(behind, offset.x);
            // The punch has no y or z part, so those axes have to stay exactly where they were,
            // without even a rounding error.
            ASSERT_EQ(offset.y, 0);
            ASSERT_EQ(offset.z, 0);
            ASSERT_LE(offset.x, 8);
        }
        EXPECT_GT(ahead, 5);
        if (c.swingsBehind)
            EXPECT_LT(behind, -3);
        else
            EXPECT_GT(behind, -1e-4f);
        EXPECT_EQ(t.localPosition(), glm::vec3(1, 2, 3));
    }
}

TEST_F(Tweening, ShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    Transform& t = Thing();
    t.SetLocalPosition({1, 2, 3});
    // Strength is given for each axis: x may stray by 2, y by 1, and z, with a strength of 0, may
    // not move at all.
    Tween::ShakePosition(t, {2, 1, 0}, 1.0f, 10, 90, false);

    // The generic form on a two-dimensional value, as the interface shakes its rectangles.
    glm::vec2 point(100, 50);
    // Serves as the target that the generic tween is bound to; the shaken value is the local
    // point, not the dial's own.
    Dial& owner = Make("Owner").Add<Dial>();
    Tween::Shake(
        owner, [&] { return point; }, [&](glm::vec2 v) { point = v; }, glm::vec2(20, 20), 0.4f, 10, 90, true,
        {.ease = Ease::OutQuart});

    glm::vec3 widest(0);
    // The generic shake lasts 0.4 seconds, 24 of these 60 frames, so the later frames also check
    // that point rests within its limits after the end.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const glm::vec3 offset = t.localPosition() - glm::vec3(1, 2, 3);
        ASSERT_LE(std::abs(offset.x), 2 + 1e-4f);
        ASSERT_LE(std::abs(offset.y), 1 + 1e-4f);
        ASSERT_EQ(offset.z, 0);
        ASSERT_LE(std::abs(point.x - 100), 20 + 1e-3f);
        ASSERT_LE(std::abs(point.y - 50), 20 + 1e-3f);
        widest = glm::max(widest, glm::abs(offset));
    }
    // The limits in the loop would hold for a shake that does not move. Each axis therefore has to
    // reach more than a quarter of its strength at some time.
    EXPECT_GT(widest.x, 0.5f);
    EXPECT_GT(widest.y, 0.25f);
    EXPECT_EQ(t.localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(point, glm::vec2(100, 50));
}

TEST_F(Tweening, PathStartsWhereItIsAndCurvesThroughEachPointAtAnEvenSpeed) {
    Transform& t = Thing();
    t.SetPosition({0, 0, 0});
    const std::vector<glm::vec3> points{{0, 0, 1}, {3, 0, 2}, {4, 1, 6}};
    Tween::MovePath(t, points, 1.0f, kLinear);
    // 1000 steps of a millisecond make up the whole second. The path is a little over 8 units
    // long, so one step covers less than 0.01 units, fine enough to see it pass within 0.01 of a
    // given point.
    constexpr float kTick = 0.001f;
    std::vector<float> nearest(points.size(), 1e9f);
    float slowest = 1e9f, fastest = 0, offPolyline = 0;
    glm::vec3 previous = t.position();
    for (int frame = 0; frame < 1000; ++frame) {
        Step(1, kTick);
        const glm::vec3 at = t.position();
        for (std::size_t i = 0; i < points.size(); ++i) nearest[i] = std::min(nearest[i], Distance(at, points[i]));
        const float stride = Distance(at, previous);
        slowest = std::min(slowest, stride);
        fastest = std::max(fastest, stride);
        // Away from the straight leg between the first two given points while it runs along it.
        if (at.z > 1.2f && at.z < 1.8f) {
            const glm::vec3 leg = glm::normalize(points[1] - points[0]);
            const glm::vec3 rel = at - points[0];
            // Removing the part of rel that lies along the leg leaves the distance at right angles
            // to the straight line, which shows how far the curve bows out.
            offPolyline = std::max(offPolyline, glm::length(rel - leg * glm::dot(rel, leg)));
        }
        previous = at;
    }
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_LT(nearest[i], 0.01f) << "point " << i;
    EXPECT_EQ(t.position(), points.back());
    EXPECT_GT(offPolyline, 0.02f) << "a curve, not straight legs";
    // Strides are compared as a ratio, so even speed is tested without knowing the length of the
    // curve. A single frame without movement would make slowest 0 and fail the test.
    EXPECT_LT(fastest / slowest, 1.05f);
}

TEST_F(Tweening, ADestroyedTargetStopsItsTweenSilentlyAndIsNeverTouchedAgain) {
    // The moments at which a target can go: between two updates, from inside the tween's own
    // setter or start callback, or as a component whose object lives on.
    enum class When { BetweenFrames, InItsSetter, InItsStartCallback, ComponentOnly };
    for (When when : {When::BetweenFrames, When::InItsSetter, When::InItsStartCallback, When::ComponentOnly}) {
        SCOPED_TRACE(static_cast<int>(when));
        SceneObject& object = Make("Doomed");
        Dial* dial = &object.Add<Dial>();
        Dial& watcher = Make("Watcher").Add<Dial>();
        int completed = 0;
        const TweenHandle tween = Tween::To(
                                      *dial, [dial] { return dial->value; },
                                      [dial, when](float v) {
                                          // The setter goes through a plain pointer, so a call
                                          // after the component is destroyed would write to
                                          // something that no longer exists.
                                          dial->value = v;
                                          ++dial->writes;
                                          // In a linear run from 0 to 1 this happens just past
                                          // half way, inside the first 40 frames. The tween has to
                                          // cope with losing its target while it is still in the
                                          // middle of this call.
                                          if (when == When::InItsSetter && v > 0.5f)
                                              SceneObject::Destroy(dial->object());
                                      },
                                      1.0f, 1.0f, kLinear)
                                      .OnStart([dial, when] {
                                          if (when == When::InItsStartCallback) SceneObject::Destroy(dial->object());
                                      })
                                      .OnComplete(watcher, [&] { ++completed; });
        Step(40);
        if (when == When::BetweenFrames) SceneObject::Destroy(object);
        if (when == When::ComponentOnly) SceneObject::Destroy(*dial);
        Step(40);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(completed, 0);
    }
}

TEST_F(Tweening, CallbacksAreDroppedWithTheirOwners) {
    Transform& t = Thing();
    SceneObject& owner = Make("Owner");
    int completed = 0;
    // Target and callback owner are different objects here, so that one can be destroyed without
    // the other.
    const TweenHandle tween = Tween::Scale(t, 2.0f, 0.5f).OnComplete(owner, [&] { ++completed; });
    Step(10);
    SceneObject::Destroy(owner);
    Step(30);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(t.localScale(), glm::vec3(2)) << "the tween itself belongs to its target and went on";
    EXPECT_EQ(completed, 0);
}

TEST_F(Tweening, AThrowingCallbackIsAFaultAndTheTweenGoesOnOrEndsCleanly) {
    // One fault each from the start callback, the completion callback and the setter. A setter
    // called again after its throw would raise the number above three.
    ExpectFaults(3);
    Transform& started = Thing("Started");
    int completed = 0;
    Tween::Scale(started, 2.0f, 0.5f).OnStart([] { throw std::runtime_error("start"); }).OnComplete([&] {
        ++completed;
        throw std::runtime_error("complete");
    });

    Dial& dial = Make("Dial").Add<Dial>();
    int laterCompleted = 0;
    const TweenHandle broken = Tween::To(
                                   dial, [&] { return dial.value; },
                                   [&](float v) {
                                       // Counted before the throw, so failed calls are included
                                       // and the comparison at the end of the test can show that
                                       // no more follow.
                                       ++dial.writes;
                                       // With the default easing over 30 frames, the third gives
                                       // 0.19 and the fourth about 0.249, so the throw comes early
                                       // and the tween ends long before its duration is over.
                                       if (v > 0.2f) throw std::runtime_error("setter");
                                       dial.value = v;
                                   },
                                   1.0f, 0.5f)
                                   .OnComplete([&] { ++laterCompleted; });
    Step(60);
    EXPECT_EQ(started.localScale(), glm::vec3(2));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(laterCompleted, 0);
    const int writes = dial.writes;
    Step(10);
    EXPECT_EQ(dial.writes, writes);
    ASSERT_EQ(faults().size(), 3u);
    EXPECT_NE(faults()[0].where.find("tween"), std::string::npos);
}

/// Waits for a tween in a routine.
class Waiter : public Component {
public:
    TweenHandle tween;
    double resumedAt = -1;
    float scaleThen = 0;

    Routine Wait() {
        // Goes on both when the tween completes and when it is killed. Time and scale are taken
        // right after, to show at what moment the routine resumed and what the target looked like
        // then.
        co_await tween.Completion();
        resumedAt = Time::time();
        scaleThen = transform().localScale().x;
    }
};

TEST_F(Tweening, ARoutineAwaitingATweenGoesOnOnceItHasEnded) {
    Waiter& completes = Make("Completes").Add<Waiter>();
    // Wait reads the tween field, so the handle is stored before the routine is started.
    completes.tween = Tween::Scale(completes.transform(), 2.0f, 0.5f);
    completes.StartRoutine(completes.Wait());

    Waiter& killed = Make("Killed").Add<Waiter>();
    // Ten seconds is far beyond the frames stepped here, so this routine can go on only because of
    // the Kill.
    killed.tween = Tween::Scale(killed.transform(), 2.0f, 10.0f);
    killed.StartRoutine(killed.Wait());

    Step(29);
    EXPECT_LT(completes.resumedAt, 0);
    // Frames 30 and 31 take time past 0.5 seconds. The scale seen by the routine must be exactly
    // 2, so the last write comes before the waiting code resumes.
    Step(2);
    EXPECT_GE(completes.resumedAt, 0.5 - 1e-6);
    EXPECT_EQ(completes.scaleThen, 2);

    EXPECT_LT(killed.resumedAt, 0);
    Tweens::Kill(killed.transform());
    Step();
    EXPECT_GT(killed.resumedAt, 0);
}

}  // namespace
}  // namespace tf
