/*
 * Loads the widgets scene from the content folder, taps the centre of one button with a simulated
 * touch and reads the status text that the tap should change.
 */
#include "support/app_fixture.h"

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

namespace tf::testing {
namespace {

using WidgetGallery = AppTest;

TEST_F(WidgetGallery, LoadsFromContentAndItsButtonsAnswerTouches) {
    AppOptions options;
    // Four steps up from this source file lead from the ui folder to the project's root, where
    // content lies.
    options.contentDir =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
    Restart(options);
    Scenes::Load("widgets");
    Step(3);
    SceneObject* go = Search::Find("Canvas/Panel/Buttons/Go");
    SceneObject* status = Search::Find("Canvas/Panel/Status");
    ASSERT_NE(go, nullptr);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(go->Get<UiImage>()->type, ImageType::Sliced);
    // The buttons are at least 130 units each way, and a tap on one runs its actions.
    const auto corners = static_cast<RectTransform&>(go->transform()).worldCorners();
    // Corners 0 and 2 lie diagonally opposite. One unit is half a pixel here, so 65 pixels make
    // 130 units.
    const glm::vec2 size = glm::vec2(corners[2] - corners[0]) / 0.5f;
    EXPECT_GE(size.x, 130);
    EXPECT_GE(size.y, 130);
    const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
    // Began and ended are fed in separate frames, so the button sees a press and then a release.
    app().input().FeedTouch(0, centre, TouchPhase::Began);
    Step();
    app().input().FeedTouch(0, centre, TouchPhase::Ended);
    Step();
    EXPECT_EQ(status->Get<Text>()->text, "GREEN PRESSED!");
}

}  // namespace
}  // namespace tf::testing
