/*
 * Checks how InputHelper presents the mouse as a touch with finger 0 and lets real fingers take
 * precedence. Each test feeds raw input, steps a frame and reads the touches. The helper remembers
 * the last mouse touch it reported and measures movement from there, so the number of reads
 * matters as well as the number of frames.
 */
#include "framework/input/input_helper.h"

#include "engine/application.h"
#include "framework/framework_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tf {
namespace {

class InputHelperTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The engine's own mouse finger is off, so the mouse reaches the game only through here.
        input().mouseIsTouch = false;
    }
    Input& input() { return app().input(); }

    /// One frame with what was fed, then the touches as the game would read them.
    std::vector<Touch> Frame() {
        // Input is fed before the step and read after it; GetTouches is called once per frame here
        // because a read moves the remembered position on.
        Step();
        return InputHelper::GetTouches();
    }
};

TEST_F(InputHelperTest, TheMouseRunsThroughBeganMovedAndEnded) {
    input().FeedMouse(0, true, {10, 20});
    std::vector<Touch> touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].position, glm::vec2(10, 20));
    EXPECT_EQ(touches[0].deltaPosition, glm::vec2(0, 0));

    touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved) << "held still is Moved too, never Stationary";
    EXPECT_EQ(touches[0].deltaPosition, glm::vec2(0, 0));

    input().FeedMouseMove({15, 20});
    touches = Frame();
    EXPECT_EQ(touches[0].deltaPosition, glm::vec2(5, 0));
    // The first read already moved the remembered position to (15, 20), so a second one in the
    // same frame finds no movement left.
    EXPECT_EQ(InputHelper::GetTouches()[0].deltaPosition, glm::vec2(0, 0)) << "a second read moves no further";

    input().FeedMouse(0, false, {18, 24});
    touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[0].position, glm::vec2(18, 24));
    // From (15, 20) to (18, 24) gives (3, 4): a release can carry movement of its own.
    EXPECT_EQ(touches[0].deltaPosition, glm::vec2(3, 4)) << "measured from the last reported place";

    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(InputHelper::lastFakeTouch());
}

// No Ended follows such a quick click, so code that waits for Ended to finish a gesture must also
// cope with the touch simply vanishing.
TEST_F(InputHelperTest, APressAndReleaseInOneFrameReportOnlyBegan) {
    input().FeedMouse(0, true, {1, 1});
    input().FeedMouse(0, false, {1, 1});
    std::vector<Touch> touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(InputHelperTest, FingersHideTheMouseWhichResumesFromWhereItWas) {
    input().FeedMouse(0, true, {10, 10});
    Frame();
    input().FeedTouch(3, {100, 100}, TouchPhase::Began);
    // The mouse moves 20 to the right while the finger is down. That movement is not lost: it
    // turns up below as one delta of (20, 0).
    input().FeedMouseMove({30, 10});
    std::vector<Touch> touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].fingerId, 3);
    EXPECT_EQ(InputHelper::lastFakeTouch()->position, glm::vec2(10, 10)) << "not advanced under a finger";

    input().FeedTouch(3, {100, 100}, TouchPhase::Ended);
    // This frame still belongs to the finger that is ending; the mouse is looked for in the one
    // after it.
    Frame();
    touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[0].deltaPosition, glm::vec2(20, 0));
}

}  // namespace
}  // namespace tf
