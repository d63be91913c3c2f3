/*
 * Checks how input fed between frames becomes the touch, mouse and key state that game code reads
 * during a frame. The tests feed events by hand, or as SDL events through HandleEvent, run a frame
 * with Step() and then read the result. Fed input waits for the next Step(), so the order of feeds
 * and steps decides what each check sees.
 */
#include "engine/input/input.h"
#include "support/app_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>

namespace tf {
namespace {

using InputTest = testing::AppTest;

TEST_F(InputTest, FedTouchesGoThroughTheirPhasesOneFrameAtATime) {
    Input& input = app().input();
    input.FeedTouch(3, {100, 200}, TouchPhase::Began);
    EXPECT_EQ(input.touchCount(), 0) << "fed input appears with the next frame";
    Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Step();
    // Nothing was fed for finger 3 since the last step, so its touch goes from Began to Stationary
    // by itself.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.FeedTouch(3, {110, 190}, TouchPhase::Moved);
    // Two moves before one step merge into one. The delta runs from the last frame's position:
    // (130, 180) - (100, 200) = (30, -20), not the (20, -10) of the last move alone.
    input.FeedTouch(3, {130, 180}, TouchPhase::Moved);
    Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(30, -20));
    input.FeedTouch(3, {130, 180}, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    // A canceled touch stays readable for one frame and is gone in the next.
    Step();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
    Input& input = app().input();
    enum class By { Finger, Mouse };
    // The last case queues two whole taps of the same finger before any frame runs, so they have
    // to play out over four frames without merging.
    const std::pair<By, int> cases[] = {{By::Finger, 1}, {By::Mouse, 1}, {By::Finger, 2}};
    for (const auto& [by, taps] : cases) {
        SCOPED_TRACE(::testing::Message() << (by == By::Mouse ? "mouse" : "finger") << ", taps: " << taps);
        for (int tap = 0; tap < taps; ++tap) {
            if (by == By::Finger) {
                input.FeedTouch(7, {40, 50}, TouchPhase::Began);
                input.FeedTouch(7, {42, 50}, TouchPhase::Ended);
            } else {
                input.FeedMouse(0, true, {40, 50});
                input.FeedMouse(0, false, {42, 50});
            }
        }
        for (int tap = 0; tap < taps; ++tap) {
            Step();
            ASSERT_EQ(input.touchCount(), 1);
            EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
            // The press keeps its own position although the release at (42, 50) was already queued
            // when this frame ran.
            EXPECT_EQ(input.GetTouch(0).position, glm::vec2(40, 50));
            Step();
            ASSERT_EQ(input.touchCount(), 1);
            EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
            EXPECT_EQ(input.GetTouch(0).position, glm::vec2(42, 50));
        }
        // The cases share one Input, so each must leave no touch behind for the next.
        Step();
        EXPECT_EQ(input.touchCount(), 0);
    }
}

TEST_F(InputTest, WithoutMultiTouchASecondFingerIsNotSeenUntilTheFirstIsUp) {
    Input& input = app().input();
    input.multiTouchEnabled = false;
    input.FeedTouch(0, {10, 10}, TouchPhase::Began);
    Step();
    // Finger 1 lands while finger 0 is held, so it is dropped for its whole stay, not put off
    // until finger 0 lifts.
    input.FeedTouch(1, {50, 50}, TouchPhase::Began);
    input.FeedTouch(0, {12, 10}, TouchPhase::Moved);
    Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    input.FeedTouch(1, {55, 50}, TouchPhase::Moved);
    input.FeedTouch(0, {12, 10}, TouchPhase::Ended);
    Step();
    EXPECT_EQ(input.touchCount(), 1) << "the second finger's later moves are not seen either";
    // The touch counted above is finger 0 in its Ended frame; this step clears it.
    Step();
    input.FeedTouch(2, {30, 30}, TouchPhase::Began);
    Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2) << "once the screen is free, a new finger counts";

    input.multiTouchEnabled = true;
    input.FeedTouch(3, {70, 70}, TouchPhase::Began);
    Step();
    // Fingers 2 and 3 count. Finger 1 was never lifted, but it stays unseen even now that
    // multi-touch is on.
    EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(InputTest, MouseActsAsAFingerAndKeysReportEdges) {
    Input& input = app().input();
    input.FeedMouse(0, true, {10, 20});
    input.FeedKey(Key::Back, true);
    Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    // Moving with the button held reads as a finger that moved, while the button's down edge lasts
    // for the press frame alone.
    input.FeedMouseMove({15, 25});
    Step();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(input.GetKey(Key::Back));
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    input.FeedMouse(0, false, {15, 25});
    input.FeedKey(Key::Back, false);
    Step();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetKeyUp(Key::Back));
}

TEST_F(InputTest, SystemKeysArriveAsTheGamesKeys) {
    Input& input = app().input();
    // Escape and the system back key both map to Key::Back, so game code has one key to ask for.
    const std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_ESCAPE, Key::Back},  {SDLK_AC_BACK, Key::Back}, {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Enter}, {SDLK_LEFT, Key::Left},    {SDLK_w, Key::W},
        {SDLK_d, Key::D},          {SDLK_r, Key::R},          {SDLK_t, Key::T}};
    for (const auto& [code, key] : keys) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        input.HandleEvent(event);
        // A step between press and release gives each edge a frame of its own to be read in.
        Step();
        EXPECT_TRUE(input.GetKeyDown(key)) << SDL_GetKeyName(code);
        event.type = SDL_KEYUP;
        input.HandleEvent(event);
        Step();
        EXPECT_TRUE(input.GetKeyUp(key)) << SDL_GetKeyName(code);
    }
}

}  // namespace
}  // namespace tf
