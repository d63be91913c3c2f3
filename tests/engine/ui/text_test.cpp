#include "ui_fixture.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

namespace tf::testing {
namespace {

using UiText = UiTest;

TEST_F(UiText, BestFitShrinksTheTextUntilItFitsItsRectangle) {
    RectTransform& rect = MakeRect("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 120});
    Text& label = rect.object().Add<Text>();
    label.text = "UNSTOPPABLE!";
    label.bestFit = true;
    label.minSize = 10;
    label.maxSize = 200;
    label.wrap = false;
    const float fitted = label.fittedSize();
    EXPECT_LT(fitted, 200);
    EXPECT_GT(fitted, 30);
    EXPECT_LE(label.textSize().x, 400 + 0.5f);
    EXPECT_LE(label.textSize().y, 120 + 0.5f);
    // One pixel more (half a unit at this scale) would not fit.
    label.minSize = label.maxSize = fitted + 2;
    EXPECT_GT(label.textSize().x, 400 - 2 * label.outlineWidth);

    // With room to spare it keeps the largest size; when nothing fits, the smallest.
    label.minSize = 10;
    label.maxSize = 40;
    EXPECT_FLOAT_EQ(label.fittedSize(), 40);
    label.text = "THIS TEXT IS FAR TOO LONG TO FIT IN SO SMALL A BOX";
    label.minSize = 60;
    label.maxSize = 100;
    EXPECT_FLOAT_EQ(label.fittedSize(), 60);

    // Wrapped, Chinese breaks between any two letters and every letter is found.
    label.text = "不可阻挡!!! 不可阻挡!!!";
    label.wrap = true;
    label.minSize = 10;
    label.maxSize = 200;
    EXPECT_TRUE(label.missingGlyphs().empty());
    EXPECT_LE(label.textSize().y, 120 + 0.5f);
}

TEST_F(UiText, TextAsksLayoutForItsOwnSize) {
    RectTransform& rect = MakeRect("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Text& label = rect.object().Add<Text>();
    label.text = "GO";
    label.wrap = false;
    auto& fitter = rect.object().Add<ContentSizeFitter>();
    fitter.horizontalFit = FitMode::PreferredSize;
    Step();
    const float two = rect.rect().size.x;
    EXPECT_GT(two, 40);
    label.text = "GO GO";
    Step();
    EXPECT_GT(rect.rect().size.x, two * 2);
}

}  // namespace
}  // namespace tf::testing
