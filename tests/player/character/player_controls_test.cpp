/*
 * Feeds a single finger's touches to the input system and checks what the player's controls write
 * to the shared stick and speed variables. The drag's length sets the speed, and its direction,
 * turned by the camera's yaw, sets the stick. A drag counts only if the controls saw it begin, and
 * lifting or cancelling the touch brings the speed back to zero.
 */
#include "player/character/player_controls.h"

#include "engine/content/asset.h"
#include "engine/input/input.h"
#include "flow/levels/level_start.h"
#include "framework/variables/variables.h"
#include "player/character/camera_controller.h"
#include "player/character/game_connector.h"
#include "player/player_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

/// Touches are fed in screen pixels; the controls measure drags in screen widths.
class PlayerControlsTest : public testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        BuildLevel();
        Step(2);
        controls = GameConnector::PlayerControls();
        ASSERT_NE(controls, nullptr);
        ASSERT_TRUE(LevelStart::instance()->gameStarted);
        width = static_cast<float>(app().input().screenSize().x);
        stick = &Assets::Load<Vector2Variable>("variables/stick");
        speed = &Assets::Load<FloatVariable>("variables/speed");
    }
    /// A touch at (x, y) screen widths from the bottom left.
    void Touch(glm::vec2 at, TouchPhase phase) {
        // Both axes are scaled by the width, so 0.1 is the same distance in pixels up as it is
        // sideways. The Step lets the controls handle this phase before the next one is fed.
        app().input().FeedTouch(0, at * width, phase);
        Step();
    }

    PlayerControls2* controls = nullptr;
    Vector2Variable* stick = nullptr;
    FloatVariable* speed = nullptr;
    float width = 0;
};

TEST_F(PlayerControlsTest, TheDragsLengthGivesTheSpeedFromAFloorOfATenthToFull) {
    struct Case {
        float drag, factor;
    };
    // minRad 0.01, maxRad 0.12 of the screen's width.
    for (const Case& c : {Case{0.005f, 0}, Case{0.012f, 0.1f}, Case{0.065f, 0.5f}, Case{0.12f, 1}, Case{0.3f, 1}}) {
        Touch({0.5f, 0.5f}, TouchPhase::Began);
        Touch({0.5f, 0.5f + c.drag}, TouchPhase::Moved);
        EXPECT_NEAR(speed->Value(), c.factor, 1e-3f) << "drag " << c.drag;
        Touch({0.5f, 0.5f + c.drag}, TouchPhase::Ended);
        EXPECT_EQ(speed->Value(), 0) << "lifting the finger stops the agent";
    }
}

TEST_F(PlayerControlsTest, OnceOutOfTheCentreComingBackStillMovesSlowly) {
    Touch({0.5f, 0.5f}, TouchPhase::Began);
    Touch({0.5f, 0.6f}, TouchPhase::Moved);
    // At 0.002 the finger is back inside minRad, where a fresh touch would give no speed at all.
    // Having left the centre once, this touch keeps the floor of 0.1.
    Touch({0.5f, 0.502f}, TouchPhase::Moved);
    EXPECT_NEAR(speed->Value(), 0.1f, 1e-4f);
}

TEST_F(PlayerControlsTest, TheStickTurnsTowardTheDragAndKeepsItsWayAfterRelease) {
    Touch({0.5f, 0.5f}, TouchPhase::Began);
    // The stick turns over a number of frames, so the finger is held in place until it has
    // settled.
    for (int i = 0; i < 60; ++i) Touch({0.6f, 0.5f}, TouchPhase::Moved);
    EXPECT_NEAR(stick->Value().x, 1, 1e-2f);
    EXPECT_NEAR(stick->Value().y, 0, 1e-2f);
    Touch({0.6f, 0.5f}, TouchPhase::Ended);
    Step(30);
    EXPECT_NEAR(stick->Value().x, 1, 1e-2f) << "the agent keeps facing the way it ran";

    // Turned with the view: with the camera's yaw at 90, pushing up runs toward +x.
    CameraController2::instance()->angX = 90;
    Touch({0.5f, 0.5f}, TouchPhase::Began);
    // The stick still points to +x from the first drag. Without the camera's yaw this upward drag
    // would turn it to +y, so staying at +x proves the rotation.
    for (int i = 0; i < 60; ++i) Touch({0.5f, 0.7f}, TouchPhase::Moved);
    EXPECT_NEAR(stick->Value().x, 1, 1e-2f);
}

TEST_F(PlayerControlsTest, ACancelledTouchLetsGoOfTheStick) {
    Touch({0.5f, 0.5f}, TouchPhase::Began);
    Touch({0.5f, 0.6f}, TouchPhase::Moved);
    ASSERT_GT(speed->Value(), 0);
    Touch({0.5f, 0.6f}, TouchPhase::Canceled);
    EXPECT_FALSE(controls->holding);
    // More frames without a finger, in which a drag that was still held would bring the speed
    // back.
    Step(5);
    EXPECT_EQ(speed->Value(), 0) << "not a drag from the touch point to the screen's corner";
}

TEST_F(PlayerControlsTest, AFingerDownBeforePlayStartsDoesNotSteer) {
    controls->SetEnabled(false);
    // The controls are disabled when the touch begins, so the later move belongs to no drag they
    // know of.
    Touch({0.5f, 0.5f}, TouchPhase::Began);
    controls->SetEnabled(true);
    Touch({0.5f, 0.7f}, TouchPhase::Moved);
    EXPECT_EQ(speed->Value(), 0);
}

}  // namespace
}  // namespace tf
