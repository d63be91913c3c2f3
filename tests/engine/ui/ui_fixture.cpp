/*
 * Drives the UI tests through whole frames: a canvas is built once per test, rectangles are hung
 * under it, and each finger event is fed to input and followed by one step, so gestures unfold
 * frame by frame.
 */
#include "ui_fixture.h"

#include "engine/scene/scene_object.h"

namespace tf::testing {

void UiTest::SetUp() {
    AppTest::SetUp();
    SceneObject& object = SceneObject::CreateRect("Canvas", scene());
    canvas_ = &object.Add<Canvas>();
    object.Add<CanvasScaler>();
    root_ = &canvas_->rectTransform();
    Step();
}

void UiTest::SetScreen(glm::ivec2 size) {
    app().input().SetScreenSize(size);
    Canvas::ForceUpdateCanvases();
}

RectTransform& UiTest::MakeRect(const std::string& name, RectTransform* parent, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    SceneObject& object = SceneObject::CreateRect(name, parent ? static_cast<Transform&>(*parent) : *root_);
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

void UiTest::Finger(glm::vec2 screen, TouchPhase phase, int id) {
    app().input().FeedTouch(id, screen, phase);
    Step();
}

// Down and up land in separate frames because each Finger call steps once.
void UiTest::Tap(glm::vec2 screen) {
    Finger(screen, TouchPhase::Began);
    Finger(screen, TouchPhase::Ended);
}

// From x 400 to 300 in 4 steps the moves land on 375, 350, 325 and 300. With `release` false the
// finger stays down for further moves.
void UiTest::Swipe(glm::vec2 from, glm::vec2 to, int steps, bool release) {
    Finger(from, TouchPhase::Began);
    for (int i = 1; i <= steps; ++i)
        Finger(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), TouchPhase::Moved);
    if (release) Finger(to, TouchPhase::Ended);
}

// Corners 0 and 2 are diagonal opposites.
glm::vec2 UiTest::ScreenCentre(const RectTransform& rect) {
    const auto corners = rect.worldCorners();
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

}  // namespace tf::testing
