#pragma once

#include "support/app_fixture.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <string>

namespace tf::testing {

/// A headless application with an overlay canvas fitted to the 1080 x 1920 reference, and functions
/// that build rectangles and feed fingers.
class UiTest : public AppTest {
protected:
    void SetUp() override;

    /// Sets the screen size that input and the canvases see.
    void SetScreen(glm::ivec2 size);
    /// A rectangle under `parent` (the canvas when null) with the given anchors, position and size.
    RectTransform& MakeRect(const std::string& name, RectTransform* parent = nullptr,
                            glm::vec2 anchorMin = {0.5f, 0.5f}, glm::vec2 anchorMax = {0.5f, 0.5f},
                            glm::vec2 position = {0, 0}, glm::vec2 size = {100, 100});
    /// Feeds one finger event and runs a frame.
    void Finger(glm::vec2 screen, TouchPhase phase, int id = 0);
    /// Down, then up a frame later, at one point.
    void Tap(glm::vec2 screen);
    /// Down at `from`, moved in `steps` frames to `to`, then up there.
    void Swipe(glm::vec2 from, glm::vec2 to, int steps, bool release = true);
    /// The screen point of a rectangle's centre.
    static glm::vec2 ScreenCentre(const RectTransform& rect);

    Canvas* canvas_ = nullptr;
    RectTransform* root_ = nullptr;
};

}  // namespace tf::testing
