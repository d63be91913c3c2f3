/*
 * Builds clips from hand-written ClipData and checks how they sample, fire events, add up root
 * motion and refuse bad input. Turn makes the one-bone data that most tests start from, At makes
 * its events, and AnimationClip::Make turns the data into a clip or throws. Play time goes through
 * LocalTime to become clip time, then through Sample, and YawOf reduces the sample to one angle in
 * degrees. Passed takes play time directly, so its spans may run past the end of a clip.
 */
#include "engine/animation/clip.h"
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

namespace tf {
namespace {

ClipEventData At(float time, std::string function, int value = 0) {
    ClipEventData event;
    event.time = time;
    event.function = std::move(function);
    event.intValue = value;
    return event;
}

// Measured as a signed difference from 0, so a yaw just below zero compares as less than zero. The
// seam test needs that, since its motion crosses zero upwards.
float YawOf(const glm::vec4& sample) {
    return DeltaAngle(0, EulerAngles(AnimationClip::ToQuat(sample)).y);
}

// A key is the time in seconds followed by Euler angles in degrees, so {1, 0, 90, 0} is a yaw of
// 90 at 1 s. The single track is why the tests sample index 0.
ClipData Turn(std::vector<glm::vec4> keys, Interpolation interpolation, bool loop) {
    ClipData data;
    data.loop = loop;
    TrackData track;
    track.bone = "Arm";
    track.interpolation = interpolation;
    track.rotation = std::move(keys);
    data.tracks.push_back(track);
    return data;
}

TEST(Clip, SamplesBetweenKeysAndAcrossTheLoop) {
    struct Case {
        const char* what;
        Interpolation interpolation;
        bool loop;
        double playTime;
        float yaw;
    };
    // Keys: 0 at 0 s, 90 at 1 s, 0 at 2 s.
    const Case cases[] = {
        {"linear, between keys", Interpolation::Linear, false, 0.5, 45},
        {"linear, on a key", Interpolation::Linear, false, 1.0, 90},
        {"smooth, symmetric middle", Interpolation::Smooth, false, 0.5, 45},
        {"held after the end", Interpolation::Linear, false, 7.5, 0},
        {"loop wraps round", Interpolation::Linear, true, 2.5, 45},
        {"loop, third pass", Interpolation::Linear, true, 5.0, 90},
    };
    for (const Case& c : cases) {
        // The clip is 2 s long. Looping, 2.5 s becomes 0.5 s, half way from 0 to 90, and 5.0 s
        // becomes 1.0 s, right on the 90 key. Without looping, 7.5 s stays on the last key.
        auto clip =
            AnimationClip::Make("turn", Turn({{0, 0, 0, 0}, {1, 0, 90, 0}, {2, 0, 0, 0}}, c.interpolation, c.loop));
        EXPECT_NEAR(YawOf(clip->Sample(0, clip->LocalTime(c.playTime))), c.yaw, 0.01f) << c.what;
    }
}

TEST(Clip, AnUndefinedTimeSamplesTheFirstKey) {
    // A play time gone infinite (an animator sped up by a division by zero) has no place in a loop.
    auto loop = AnimationClip::Make("turn", Turn({{0, 0, 10, 0}, {1, 0, 90, 0}}, Interpolation::Linear, true));
    // The first key has a yaw of 10 rather than 0, so a result of no rotation would fail here too.
    EXPECT_NEAR(YawOf(loop->Sample(0, loop->LocalTime(std::numeric_limits<double>::infinity()))), 10, 0.01f);
    // Goes round LocalTime, so Sample has to cope with NaN by itself. NaN compares false with any
    // number, so a plain search by key time finds no place for it.
    EXPECT_NEAR(YawOf(loop->Sample(0, std::numeric_limits<float>::quiet_NaN())), 10, 0.01f);
    auto once = AnimationClip::Make("turn", Turn({{0, 0, 10, 0}, {1, 0, 90, 0}}, Interpolation::Smooth, false));
    EXPECT_NEAR(YawOf(once->Sample(0, std::numeric_limits<float>::quiet_NaN())), 10, 0.01f);
}

TEST(Clip, SmoothLoopRunsOnThroughItsSeam) {
    auto clip = AnimationClip::Make(
        "sway", Turn({{0, 0, 0, 0}, {0.5f, 0, 40, 0}, {1, 0, -40, 0}, {1.5f, 0, 0, 0}}, Interpolation::Smooth, true));
    // The yaw climbs from -40 to 0 at the end of the clip and from 0 towards 40 at its start, so
    // it rises on both sides of the seam. A play time of 1.51 wraps to 0.01.
    const float before = YawOf(clip->Sample(0, clip->LocalTime(1.49)));
    const float at = YawOf(clip->Sample(0, clip->LocalTime(1.5)));
    const float after = YawOf(clip->Sample(0, clip->LocalTime(1.51)));
    // Passing the seam keeps the direction of travel: no stop, no jump.
    EXPECT_LT(before, at);
    EXPECT_LT(at, after);
    // Two neighbouring steps of 0.01 s must cover nearly the same angle, which means equal speed
    // on either side of the seam.
    EXPECT_NEAR(after - at, at - before, 0.05f);
}

// A span leaves out an event at t0 and takes in one at t1, so back-to-back frames neither repeat
// nor lose an event. With fresh set, play begins at t0 and an event there counts as well.
std::vector<std::string> Passed(const AnimationClip& clip, double t0, double t1, bool fresh) {
    std::vector<std::string> names;
    clip.ForEachEvent(t0, t1, fresh, [&](const AnimationEvent& event) { names.push_back(event.function); });
    return names;
}

TEST(Clip, EventsFireOncePerPassAlsoWhenAFrameSkipsThem) {
    ClipData data = Turn({{0, 0, 0, 0}, {1, 0, 90, 0}}, Interpolation::Linear, false);
    data.events = {At(0, "Begin"), At(0.5f, "Middle"), At(1, "End")};
    auto once = AnimationClip::Make("once", data);
    using Names = std::vector<std::string>;
    EXPECT_EQ(Passed(*once, 0, 0.3, true), (Names{"Begin"})) << "an event at 0 fires on a fresh start";
    EXPECT_EQ(Passed(*once, 0, 0.3, false), (Names{})) << "but only then";
    EXPECT_EQ(Passed(*once, 0.3, 0.5, false), (Names{"Middle"})) << "an event fires when play reaches its time";
    EXPECT_EQ(Passed(*once, 0.5, 0.9, false), (Names{})) << "and not again";
    EXPECT_EQ(Passed(*once, 0.9, 3.0, false), (Names{"End"})) << "the end fires once, however far play runs past it";
    EXPECT_EQ(Passed(*once, 0, 2.0, true), (Names{"Begin", "Middle", "End"})) << "a long frame fires every event";

    data.loop = true;
    data.events = {At(0.25f, "Step"), At(1, "Seam")};
    auto loop = AnimationClip::Make("loop", data);
    // From 0.2 to 2.3 s the 1 s loop passes 0.25, 1, 1.25, 2 and 2.25, which gives these five
    // names in this order.
    EXPECT_EQ(Passed(*loop, 0.2, 2.3, false), (Names{"Step", "Seam", "Step", "Seam", "Step"}))
        << "each pass fires each event once; the end of a loop is the start of the next pass";
}

TEST(Clip, ExtendingClipTakesItsBasesMotionAndHasItsOwnEvents) {
    ClipData throwData = Turn({{0, 0, 0, 0}, {0.7f, 0, 60, 0}}, Interpolation::Linear, false);
    throwData.events = {At(0.2f, "Whoosh")};
    auto base = AnimationClip::Make("throw", throwData);
    ClipData grenade;
    // A plain pointer that owns nothing, so base has to outlive the call to Make that reads it.
    grenade.extends = base.get();
    grenade.events = {At(0.35f, "Throw")};
    auto clip = AnimationClip::Make("grenade_throw", grenade);
    EXPECT_FLOAT_EQ(clip->length(), 0.7f);
    // 0.35 s is half of the base's 0.7 s, hence half of its 60 degrees.
    EXPECT_NEAR(YawOf(clip->Sample(0, 0.35f)), 30, 0.01f);
    // The span also covers 0.2 s, so the base's "Whoosh" would show up here if events were
    // inherited.
    EXPECT_EQ(Passed(*clip, 0, 1, true), (std::vector<std::string>{"Throw"}));
}

TEST(Clip, RootMotionAddsUpToTheClipsDisplacement) {
    ClipData data;
    // The turn is split into steps of 40, 100 and 40 degrees because one step of 180 would not say
    // which way to go round.
    data.root.rotation = {{0, 0, 0, 0}, {0.6f, 0, 40, 0}, {1.4f, 0, 140, 0}, {2, 0, 180, 0}};
    data.root.position = {{0, 0, 0, 0}, {2, 0, 0, 1}};
    auto clip = AnimationClip::Make("half_turn", data);
    ASSERT_TRUE(clip->hasRootMotion());

    glm::vec3 position(0);
    glm::quat rotation(1, 0, 0, 0);
    const double frame = 1.0 / 60;
    // 130 frames of 1/60 s reach about 2.17 s in a 2 s clip, so the last ones must add nothing.
    for (int i = 0; i < 130; ++i) {  // past the end on purpose
        const RootDelta delta = clip->RootMotion(i * frame, (i + 1) * frame);
        // The step is given in the axes the object has at the start of the frame, so it is turned
        // by the rotation so far before that rotation is updated. Swapping the two lines would
        // bend the path.
        position += rotation * delta.position;
        rotation = rotation * delta.rotation;
    }
    EXPECT_NEAR(QuatAngle(rotation, Euler(0, 180, 0)), 0, 0.01f);
    // Root positions are in the axes the object had when the clip began, turning or not.
    EXPECT_NEAR(glm::distance(position, glm::vec3(0, 0, 1)), 0, 1e-4f);
}

TEST(Clip, RejectsContentThatCannotPlay) {
    struct Case {
        const char* expected;
        ClipData data;
    };
    auto withKeys = [](std::vector<glm::vec4> keys) { return Turn(std::move(keys), Interpolation::Linear, false); };
    ClipData eventLate = withKeys({{0, 0, 0, 0}, {1, 0, 10, 0}});
    eventLate.events = {At(2, "Late")};
    ClipData twice = withKeys({{0, 0, 0, 0}, {1, 0, 10, 0}});
    twice.tracks.push_back(twice.tracks.front());
    auto base = AnimationClip::Make("throw", withKeys({{0, 0, 0, 0}, {1, 0, 10, 0}}));
    ClipData extends = withKeys({{0, 0, 0, 0}, {1, 0, 20, 0}});
    extends.extends = base.get();
    // These sit on the edge of the rules: equal key times already count as not rising, exactly 180
    // degrees is already too far, and a single key at 0 gives a length of zero. The late event is
    // at 2 s in a 1 s clip.
    const Case cases[] = {
        {"key times must rise", withKeys({{0, 0, 0, 0}, {0, 0, 10, 0}})},
        {"half a turn or more apart", withKeys({{0, 0, 0, 0}, {1, 0, 180, 0}})},
        {"outside the clip", eventLate},
        {"has no length", withKeys({{0, 0, 10, 0}})},
        {"animated twice", twice},
        {"may add only events", extends},
    };
    for (const Case& c : cases) {
        try {
            AnimationClip::Make("bad", c.data);
            ADD_FAILURE() << "accepted a clip where " << c.expected;
        } catch (const std::invalid_argument& error) {
            // Matching the text ties a case to its own rule; a clip refused for a different reason
            // still fails the test.
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace tf
