#include "ui_fixture.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"

#include <gtest/gtest.h>

namespace tf::testing {
namespace {

using RectLayout = UiTest;

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(RectLayout, AnchorsPlaceRectsInsideTheInterfaceAreaForEveryShape) {
    struct Case {
        glm::ivec2 screen;
        glm::vec2 units;  // the canvas's size in interface units
        float scale;      // pixels per unit
        float left;       // pixels of side bar on each side
    };
    const Case cases[] = {
        {{540, 960}, {1080, 1920}, 0.5f, 0},         // 9:16, the reference shape
        {{540, 1260}, {1080, 2520}, 0.5f, 0},        // 9:21: taller, same width
        {{720, 960}, {1440, 1920}, 0.5f, 0},         // 3:4: wider, same height
        {{1920, 1080}, {1440, 1920}, 0.5625f, 555},  // wider than 3:4: a 810 pixel area with bars
    };
    RectTransform& corner = MakeRect("Corner", nullptr, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    corner.SetPivot({1, 1});
    RectTransform& stretched = MakeRect("Stretched", nullptr, {0, 0}, {1, 1}, {0, 0}, {-40, -40});
    RectTransform& bottom = MakeRect("Bottom", nullptr, {0.5f, 0}, {0.5f, 0}, {0, 10}, {300, 140});
    bottom.SetPivot({0.5f, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
        SetScreen(c.screen);
        EXPECT_FLOAT_EQ(canvas_->scaleFactor(), c.scale);
        ExpectNear(root_->rect().size, c.units, "canvas size");
        const glm::vec2 area0(c.left, 0),
            area1(static_cast<float>(c.screen.x) - c.left, static_cast<float>(c.screen.y));
        // Upper right corner, 20 and 30 units in.
        const auto top = corner.worldCorners();
        ExpectNear(glm::vec2(top[2]), area1 - glm::vec2(20, 30) * c.scale, "corner's upper right");
        ExpectNear(glm::vec2(top[0]), area1 - glm::vec2(220, 130) * c.scale, "corner's lower left");
        // Stretched with a 20 unit margin all round.
        const auto all = stretched.worldCorners();
        ExpectNear(glm::vec2(all[0]), area0 + glm::vec2(20) * c.scale, "stretched lower left");
        ExpectNear(glm::vec2(all[2]), area1 - glm::vec2(20) * c.scale, "stretched upper right");
        // Bottom centre, 10 units up.
        const auto low = bottom.worldCorners();
        EXPECT_NEAR((low[0].x + low[2].x) * 0.5f, (area0.x + area1.x) * 0.5f, 0.01f);
        EXPECT_NEAR(low[0].y, 10 * c.scale, 0.01f);
    }
}

TEST_F(RectLayout, ASafeAreaMovesTheInterfaceInside) {
    Canvas::SetSafeArea(Rect{{0, 40}, {540, 880}});  // a notch above, a bar below
    RectTransform& top = MakeRect("Top", nullptr, {0.5f, 1}, {0.5f, 1}, {0, 0}, {100, 100});
    top.SetPivot({0.5f, 1});
    Step();
    EXPECT_NEAR(top.worldCorners()[1].y, 920, 0.01f);
    EXPECT_NEAR(canvas_->scaleFactor(), 880.0f / 1920.0f, 1e-5f);
}

TEST_F(RectLayout, OffsetsSizesAndMovesKeepTheRectangleConsistent) {
    RectTransform& panel = MakeRect("Panel", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel.SetOffsetMin({10, 20});
    panel.SetOffsetMax({-30, -40});
    ExpectNear(panel.rect().size, {1080 - 40, 1920 - 60}, "size from offsets");
    ExpectNear(panel.offsetMin(), {10, 20}, "offsetMin");
    ExpectNear(panel.offsetMax(), {-30, -40}, "offsetMax");

    // A child keeps its anchored position when its parent is resized, and moves with the anchor.
    RectTransform& child = MakeRect("Child", &panel, {1, 1}, {1, 1}, {-5, -5}, {50, 50});
    const glm::vec3 before = child.worldCorners()[2];
    panel.SetOffsetMax({-130, -40});
    EXPECT_NEAR(child.worldCorners()[2].x, before.x - 100 * 0.5f, 0.01f);
    ExpectNear(child.anchoredPosition(), {-5, -5}, "kept through the resize");

    // Moving the transform directly (as a tween does) moves the anchored position with it.
    child.SetLocalPosition(child.localPosition() + glm::vec3(7, 3, 0));
    ExpectNear(child.anchoredPosition(), {2, -2}, "adopted from the move");
    Step();
    ExpectNear(child.anchoredPosition(), {2, -2}, "kept by the layout step");

    child.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 80);
    EXPECT_FLOAT_EQ(child.rect().size.x, 80);
}

TEST_F(RectLayout, GroupsLineUpChildrenWithSpacingPaddingAndAlignment) {
    RectTransform& row = MakeRect("Row", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200});
    auto& horizontal = row.object().Add<HorizontalLayoutGroup>();
    horizontal.padding = {10, 20, 30, 40};
    horizontal.spacing = 15;
    horizontal.childAlignment = TextAnchor::MiddleCenter;
    horizontal.childForceExpandWidth = false;
    horizontal.childForceExpandHeight = false;
    RectTransform& a = MakeRect("A", &row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    RectTransform& b = MakeRect("B", &row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 60});
    RectTransform& hidden = MakeRect("Hidden", &row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 500});
    hidden.object().SetActive(false);
    Step();
    // In the row's space (lower left at -300, -100): 235 units wide, centred in the 570 inside the padding.
    const float left = -300 + 10 + (570 - 235) * 0.5f;
    auto local = [&](RectTransform& child) {
        const auto c = child.worldCorners();
        return glm::vec2(row.InverseTransformPoint(c[0]));
    };
    ExpectNear(local(a), {left, -100 + 40 + (130 - 50) * 0.5f}, "A");
    ExpectNear(local(b), {left + 100 + 15, -100 + 40 + (130 - 60) * 0.5f}, "B");

    // A column that controls its children's sizes shares out the height and stretches the width.
    RectTransform& column = MakeRect("Column", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 330});
    auto& vertical = column.object().Add<VerticalLayoutGroup>();
    vertical.spacing = 10;
    vertical.childControlWidth = vertical.childControlHeight = true;
    vertical.childForceExpandWidth = true;
    vertical.childForceExpandHeight = false;
    RectTransform& first = MakeRect("First", &column);
    RectTransform& second = MakeRect("Second", &column);
    auto& fixed = first.object().Add<LayoutElement>();
    fixed.preferredHeight = 100;
    auto& grows = second.object().Add<LayoutElement>();
    grows.preferredHeight = 50;
    grows.flexibleHeight = 1;
    Step();
    ExpectNear(first.rect().size, {300, 100}, "first");
    ExpectNear(second.rect().size, {300, 220}, "second takes the rest");
    EXPECT_NEAR(column.InverseTransformPoint(first.worldCorners()[1]).y, 165, 0.01f);
    EXPECT_NEAR(column.InverseTransformPoint(second.worldCorners()[1]).y, 165 - 110, 0.01f);

    // A fitter sizes the column to what it asks for.
    vertical.childForceExpandHeight = false;
    grows.flexibleHeight = -1;
    auto& fitter = column.object().Add<ContentSizeFitter>();
    fitter.verticalFit = FitMode::PreferredSize;
    UiLayout::ForceRebuildLayoutImmediate(column);
    EXPECT_NEAR(column.rect().size.y, 100 + 10 + 50, 0.01f);
}

}  // namespace
}  // namespace tf::testing

namespace tf::testing {
namespace {

TEST_F(RectLayout, CameraAndWorldCanvasesMeetTouchesThroughTheirCamera) {
    SceneObject& eye = Make("Camera");
    eye.transform().SetPosition({3, 2, -10});
    Camera& camera = eye.Add<Camera>();
    canvas_->renderMode = RenderMode::ScreenSpaceCamera;
    canvas_->worldCamera = &camera;
    canvas_->planeDistance = 5;
    RectTransform& corner = MakeRect("Corner", nullptr, {1, 1}, {1, 1}, {-100, -100}, {200, 200});
    RectTransform& button = MakeRect("Button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 300}, {200, 140});
    button.object().Add<UiImage>();
    int clicks = 0;
    Button& pressed = button.object().Add<Button>();
    pressed.clicked.Add(pressed, [&] { ++clicks; });
    Step();
    // The canvas sits 5 units in front of the camera and fills its view: the corner square's centre
    // projects 100 units (50 pixels) in from the screen's upper right corner.
    EXPECT_NEAR(glm::dot(root_->position() - eye.transform().position(), eye.transform().forward()), 5, 1e-3f);
    const glm::vec2 seen(camera.WorldToScreenPoint(root_->TransformPoint(corner.localPosition())));
    EXPECT_NEAR(seen.x, 540 - 50, 0.05f);
    EXPECT_NEAR(seen.y, 960 - 50, 0.05f);
    Tap({270 - 100, 480 + 150});
    EXPECT_EQ(clicks, 1);
    Tap({270 + 100, 480 + 150});
    EXPECT_EQ(clicks, 1);

    // A world canvas is hit where the main camera sees it.
    eye.SetTag("MainCamera");
    canvas_->renderMode = RenderMode::WorldSpace;
    canvas_->worldCamera = nullptr;
    root_->SetSizeDelta({4, 4});
    root_->SetLocalScale(glm::vec3(1));
    root_->SetRotation(glm::quat(1, 0, 0, 0));
    root_->SetPosition({3, 2, 0});
    button.SetAnchoredPosition({0, 0});
    button.SetSizeDelta({2, 2});
    Step();
    const glm::vec2 middle(camera.WorldToScreenPoint({3, 2, 0}));
    Tap(middle);
    EXPECT_EQ(clicks, 2);
    Tap(middle + glm::vec2(0, 200));
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace tf::testing
