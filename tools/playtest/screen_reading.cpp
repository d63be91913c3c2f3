/*
 * Finds pressable buttons by projecting the middle of each enabled, interactable one to the
 * screen, then sorts them by canvas.
 */
#include "screen_reading.h"

#include "engine/scene/search.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

#include <algorithm>

namespace tf::playtest {

std::vector<ShownButton> ShownButtons() {
    std::vector<ShownButton> shown;
    for (Button* button : Search::FindObjectsOfType<Button>()) {
        if (!button->enabled() || !button->IsInteractable()) continue;
        auto* rect = dynamic_cast<RectTransform*>(&button->transform());
        Canvas* canvas = button->GetInParent<Canvas>();
        if (!rect || !canvas || !canvas->enabled()) continue;
        glm::vec3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 are diagonal opposites, so their average is the centre even when the
        // rectangle is rotated.
        const glm::vec3 middle = (corners[0] + corners[2]) * 0.5f;
        const glm::vec2 point = rect_utility::WorldToScreenPoint(canvas->rootCanvas().eventCamera(), middle);
        const glm::vec2 screen = Canvas::screenSize();
        // Only the middle counts: a button partly off screen stays while its middle is within
        // bounds, edges included.
        if (point.x < 0 || point.y < 0 || point.x > screen.x || point.y > screen.y) continue;
        shown.push_back({button, point, canvas->rootCanvas().sortingOrder});
    }
    // Stable, so buttons with equal orders keep their search order: 0, 10, 0 becomes 10, 0, 0.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const ShownButton& a, const ShownButton& b) { return a.canvasOrder > b.canvasOrder; });
    return shown;
}

}  // namespace tf::playtest
