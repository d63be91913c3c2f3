/*
 * Plays the death screen by touch: the test opens the screen directly, without killing the agent,
 * presses a button through the app's input, and checks that the popup it brings up is active and
 * nearly opaque. The finger's position comes from the button's own rectangle, so the press follows
 * the layout wherever the button lies.
 */
#include "engine/scene/search.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "flow/levels/level_manager.h"
#include "integration/road_fixture.h"
#include "ui/screens/ui_death_screen.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

const std::string kLevel = testing::RoadLevel(testing::Room(7, 4), "", testing::AgentStart(0, 1));

class DeathRoad : public testing::RoadTest {
protected:
    /// Touches the middle of `rect` on the screen, as a finger would.
    void Tap(RectTransform& rect) {
        glm::vec3 corners[4];
        rect.GetWorldCorners(corners);
        Canvas* canvas = rect.GetInParent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        // Corners 0 and 2 are diagonally opposite, so half their sum is the centre: (0, 0) and (4,
        // 2) give (2, 1).
        const glm::vec2 point =
            rect_utility::WorldToScreenPoint(canvas->rootCanvas().eventCamera(), (corners[0] + corners[2]) * 0.5f);
        app().input().FeedTouch(1, point, TouchPhase::Began);
        // A frame between the two phases lets the UI see the press before the release.
        Step();
        app().input().FeedTouch(1, point, TouchPhase::Ended);
        Step();
    }
};

// A finger on the words "START AGAIN" past a pack's first level brings up the last chance.
TEST_F(DeathRoad, StartingAgainPastAPacksFirstLevelShowsTheLastChance) {
    PlayLevel("death", kLevel);
    LevelManager::instance()->currentLevel = 1;
    UIDeathScreen* screen = Search::FindObjectOfType<UIDeathScreen>(true);
    ASSERT_NE(screen, nullptr);
    screen->Appear();
    StepSeconds(2);
    auto* again = dynamic_cast<RectTransform*>(screen->transform().Find("StartAgain"));
    ASSERT_NE(again, nullptr);
    Tap(*again);
    StepSeconds(0.5f);
    // The search also takes in inactive objects, so finding the popup doesn't show that it opened;
    // the checks on activity and alpha do.
    UILastChancePopup* popup = Search::FindObjectOfType<UILastChancePopup>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->object().activeInHierarchy());
    CanvasGroup* group = popup->object().Get<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->alpha, 0.99f) << "the popup is seen, not only there to be pressed";
}

}  // namespace
}  // namespace tf
