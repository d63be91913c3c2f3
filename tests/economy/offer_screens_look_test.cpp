/*
 * Opens the offer and reward screens at several window shapes and measures the text they show.
 * Check walks the active texts below one screen, compares each with its box and looks for missing
 * glyphs. The same pass can save pictures, which needs drawing to be switched on in SetUp before
 * the game starts. Time is stepped before each check so that the screen is measured after it has
 * opened.
 */
#include "economy/offers/proposal_manager.h"
#include "economy/offers/ui_proposal_card.h"
#include "economy/offers/ui_proposal_screen.h"
#include "economy/offers/ui_shop_widget.h"
#include "economy/rewards/ui_boss_reward_screen.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/search.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/levels/level_links.h"
#include "integration/road_fixture.h"
#include "player/inventory/items_collection.h"
#include "ui/hud/ui_connector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tf {
namespace {

const std::string kRoom = testing::RoadLevel(R"(
    #########
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #########
)");

// The name ends up both in the test's name and in the picture's: "9x16" gives the test suffix
// s9x16 and a file such as offer_shop_9x16.png.
struct Shape {
    const char* name;
    int width, height;
};

/// Every offer and reward screen at the phone shapes the interface is laid out for: nothing clipped,
/// no missing letter. With TF_SHOTS naming a folder, each is also drawn and saved there.
class OfferScreensLook : public testing::RoadTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        const char* shots = std::getenv("TF_SHOTS");
        if (shots) folder_ = shots;
        // An empty TF_SHOTS counts as unset. The drawing flag and the window size are filled in
        // before the base SetUp runs, so it starts with them.
        drawn_ = !folder_.empty();
        options_.width = GetParam().width;
        options_.height = GetParam().height;
        RoadTest::SetUp();
        PlayLevel("look", kRoom);
        app().prefs().SetInt("G_Money", 420);
        // This room lies in no contract: a reward screen that steps aside finishes the level instead.
        UIConnector::instance()->uiBossKillScreen = {};
    }

    void Check(SceneObject& screen, const std::string& what) {
        int checked = 0;
        for (Text* text : Search::FindObjectsOfType<Text>()) {
            if (text->text.empty() || !text->object().activeInHierarchy()) continue;
            bool under = false;
            // Climbs from the text through its parents until it meets the screen, so texts of
            // other open interfaces are left out.
            for (SceneObject* at = &text->object(); at && !under; at = at->parentObject()) under = at == &screen;
            if (!under) continue;
            ++checked;
            const std::string where = what + ": " + text->object().name() + " \"" + text->text + "\"";
            // The result is dropped on purpose: the text is laid out once before its missing
            // glyphs are read.
            text->textSize();
            EXPECT_TRUE(text->missingGlyphs().empty()) << where;
            const Rect box = text->rectTransform().rect();
            const glm::vec2 size = text->textSize();
            // One unit of slack keeps rounding in the layout from counting as clipping.
            EXPECT_LE(size.x, box.width() + 1) << where;
            EXPECT_LE(size.y, box.height() + 1) << where;
        }
        // At least four texts must have been measured, otherwise a screen that failed to open
        // would pass with nothing checked.
        EXPECT_GT(checked, 3) << what;
        if (folder_.empty()) return;
        ScreenCapture::CaptureScreenshot(folder_ + "/" + what + "_" + GetParam().name + ".png");
        // Runs a frame after the request so that the picture can be taken before the screen
        // changes.
        Step();
    }

    std::string folder_;
};

TEST_P(OfferScreensLook, OfferScreens) {
    UIProposalScreen& screen = *UIConnector::GetProposalScreen();
    level_links::ShowProposal(true, "weapon_room1", screen, [] {});
    StepSeconds(2.5f);
    Check(screen.object(), "offer_shop");
    screen.shopWidget->cards[0]->OnClick();
    StepSeconds(3);
    // A second name keeps this picture from replacing the one made before the pick.
    Check(screen.object(), "offer_shop_taken");
}

TEST_P(OfferScreensLook, BossRewardScreens) {
    Ref<UIConnector> registry = UIConnector::instance();
    for (const Ref<UIBossRewardScreen>& reward : registry->uiBossRewardScreen) {
        reward->Appear();
        StepSeconds(5.5f);
        // A reward screen may step aside and switch itself off when it has nothing to give; it is
        // then passed over, not failed.
        if (reward->object().activeSelf()) Check(reward->object(), "reward_" + reward->object().name());
        // Closes the screen by hand so that it does not cover the next one in the registry.
        reward->object().SetActive(false);
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OfferScreensLook,
                         ::testing::Values(Shape{"9x16", 540, 960}, Shape{"9x21", 540, 1260}, Shape{"3x4", 720, 960}),
                         [](const auto& info) { return std::string("s") + info.param.name; });

}  // namespace
}  // namespace tf
