/*
 * Loads each developer scene listed at the end, runs it for three frames, then checks the Text
 * objects the search finds. Empty texts are skipped; the others must miss no glyph and measure no
 * larger than their rectangle, give or take one unit.
 */
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tf {
namespace {

/// The game's own interface content: every screen of the level interface, as its developer scene
/// shows it.
class InterfaceContent : public testing::GameTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        options_.contentDir = TF_GAME_CONTENT;
        GameTest::SetUp();
    }
};

TEST_P(InterfaceContent, EveryTextHasItsLettersAndFitsItsBox) {
    Scenes::Load(GetParam());
    Step(3);
    int checked = 0;
    for (Text* text : Search::FindObjectsOfType<Text>()) {
        if (text->text.empty()) continue;
        ++checked;
        const std::string where = text->object().name() + " \"" + text->text + "\"";
        // Measured once with the result dropped, so that missingGlyphs() is read after the text
        // has been laid out.
        text->textSize();
        EXPECT_TRUE(text->missingGlyphs().empty()) << where;
        const Rect box = text->rectTransform().rect();
        const glm::vec2 size = text->textSize();
        EXPECT_LE(size.x, box.width() + 1) << where;
        EXPECT_LE(size.y, box.height() + 1) << where;
    }
    // Guards against an empty pass: a scene that yields three or fewer filled texts fails, even if
    // those fit.
    EXPECT_GT(checked, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, InterfaceContent,
                         ::testing::Values("dev_hud", "dev_title", "dev_death", "dev_last_chance", "dev_rate",
                                           "dev_tutorial_end", "dev_boss", "dev_guide"));

}  // namespace
}  // namespace tf
