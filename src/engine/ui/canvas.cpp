/*
 * Places canvases on the screen or in the world and answers which are roots, which camera serves
 * them and in what order they come. Enabled canvases register in a list kept per run, from which
 * RootCanvases picks and sorts the roots. UpdatePlacement sizes a root from the safe area,
 * narrowed and scaled by an optional CanvasScaler, while a nested canvas takes over its root's
 * scale. GroupsAbove separately combines the canvas groups from an object up through its parents.
 */
#include "engine/ui/canvas.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

struct CanvasState {
    // In the order of enabling, which decides between canvases that RootCanvases ranks equal.
    std::vector<Canvas*> enabled;
    std::optional<Rect> safeArea;
};
PerRun<CanvasState> state;

}  // namespace

void Canvas::Describe(Type<Canvas>& type) {
    type.Field("renderMode", &Canvas::renderMode);
    type.Field("sortingOrder", &Canvas::sortingOrder);
    type.Field("worldCamera", &Canvas::worldCamera);
    type.Field("planeDistance", &Canvas::planeDistance);
}

void Canvas::OnEnable() {
    auto& list = state->enabled;
    // The check keeps a canvas from being listed twice, which would also return it twice as a
    // root.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(state->enabled, this);
}

RectTransform& Canvas::rectTransform() const {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) throw std::logic_error("a canvas needs an interface rectangle (rect: true) on its object");
    return *rect;
}

float Canvas::scaleFactor() const {
    return scaleFactor_;
}

// Disabled canvases above do not count, so disabling a parent canvas turns its nested ones into
// roots.
bool Canvas::isRootCanvas() const {
    for (SceneObject* at = object().parentObject(); at; at = at->parentObject())
        if (auto* above = at->Get<Canvas>(); above && above->enabled()) return false;
    return true;
}

// Does not stop at the first canvas above but keeps the topmost enabled one; without any, the
// canvas is its own root.
Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (SceneObject* at = object().parentObject(); at; at = at->parentObject())
        if (auto* above = at->Get<Canvas>(); above && above->enabled()) root = above;
    return *root;
}

// The root's mode and camera decide, not those of a nested canvas. Null means that the canvas is
// an overlay or that no camera was found.
Camera* Canvas::eventCamera() const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    switch (root.renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root.worldCamera.get();
        case RenderMode::WorldSpace:
            return root.worldCamera ? root.worldCamera.get() : Camera::main();
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : state->enabled)
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.push_back(canvas);
    // Camera and world canvases first (by their camera's depth), overlays last; then by sorting order.
    auto rank = [](const Canvas* canvas) {
        // A camera canvas without a camera ranks as an overlay, which matches UpdatePlacement
        // laying it out in screen units.
        const bool overlay = canvas->renderMode == RenderMode::ScreenSpaceOverlay ||
                             (canvas->renderMode == RenderMode::ScreenSpaceCamera && !canvas->worldCamera);
        const Camera* camera = canvas->eventCamera();
        // Compared left to right: depth -1 with order 5 comes before depth 0 with order 1.
        // Overlays all get depth 0, so only their sorting order separates them.
        return std::make_tuple(overlay ? 1 : 0, overlay || !camera ? 0.0f : camera->depth, canvas->sortingOrder);
    };
    std::stable_sort(roots.begin(), roots.end(), [&](Canvas* a, Canvas* b) { return rank(a) < rank(b); });
    return roots;
}

void Canvas::ForceUpdateCanvases() {
    UiLayout::Run();
}

Rect Canvas::safeArea() {
    if (state->safeArea) return *state->safeArea;
    return Rect{glm::vec2(0), screenSize()};
}

void Canvas::SetSafeArea(std::optional<Rect> area) {
    state->safeArea = area;
}

glm::vec2 Canvas::screenSize() {
    // A fixed portrait size lets layout work without a running application.
    if (!Application::Exists()) return {540, 960};
    return glm::vec2(Application::Get().input().screenSize());
}

void Canvas::UpdatePlacement() {
    if (!isRootCanvas()) {
        // Reads the value the root stored at its own last update, so the root has to be updated
        // first for a new scale to arrive here.
        scaleFactor_ = rootCanvas().scaleFactor();
        return;
    }
    RectTransform& rect = rectTransform();
    if (renderMode == RenderMode::WorldSpace) {
        scaleFactor_ = 1;
        rect.Place();
        return;
    }
    const CanvasScaler* scaler = object().Get<CanvasScaler>();
    const Rect area = scaler && scaler->enabled() ? scaler->Area() : safeArea();
    const float scale = scaler && scaler->enabled() ? scaler->ScaleFor(area) : 1.0f;
    scaleFactor_ = scale;
    // An area of 1080 by 1920 at scale 2 makes a canvas of 540 by 960 interface units. ScaleFor
    // does not return 0, so the division holds.
    const glm::vec2 size = area.size / scale;
    if (rect.pivot() != glm::vec2(0.5f)) rect.SetPivot(glm::vec2(0.5f));
    if (rect.anchorMin() != glm::vec2(0.5f) || rect.anchorMax() != glm::vec2(0.5f))
        rect.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    if (rect.sizeDelta() != size) rect.SetSizeDelta(size);

    Camera* camera = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    glm::vec3 position(area.center(), 0);
    glm::quat rotation(1, 0, 0, 0);
    float worldScale = scale;
    if (camera) {
        // In front of the camera, sized so that one interface unit covers `scale` pixels there.
        position = camera->ScreenToWorldPoint(glm::vec3(area.center(), planeDistance));
        rotation = camera->transform().rotation();
        // At least one pixel, because the height is a divisor below.
        const float pixels = static_cast<float>(std::max(camera->pixelHeight(), 1));
        // The world height visible at the canvas's distance. An orthographic size of 5 shows 10
        // units; over 1000 pixels at scale 2, one interface unit becomes 0.02 world units.
        const float viewHeight =
            camera->orthographic ? 2.0f * camera->orthographicSize
                                 : 2.0f * planeDistance * std::tan(glm::radians(camera->verticalFieldOfView()) * 0.5f);
        worldScale = scale * viewHeight / pixels;
    }
    if (rect.localScale() != glm::vec3(worldScale)) rect.SetLocalScale(glm::vec3(worldScale));
    if (rect.rotation() != rotation) rect.SetRotation(rotation);
    if (rect.position() != position) {
        rect.SetPosition(position);
        rect.SetAnchoredPosition(glm::vec2(rect.localPosition()));
    } else {
        rect.Place();
    }
}

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
    type.Field("referenceResolution", &CanvasScaler::referenceResolution);
    type.Field("widestAspect", &CanvasScaler::widestAspect);
    type.Field("sideBarColor", &CanvasScaler::sideBarColor);
}

// With a widest aspect of 1.5, a safe area of 2000 by 1000 shrinks to 1500 wide and moves right by
// 250, leaving equal bars. A `widestAspect` of 0 or less turns the limit off.
Rect CanvasScaler::Area() const {
    Rect area = Canvas::safeArea();
    if (area.size.y > 0 && widestAspect > 0 && area.size.x / area.size.y > widestAspect) {
        const float width = area.size.y * widestAspect;
        area.position.x += (area.size.x - width) * 0.5f;
        area.size.x = width;
    }
    return area;
}

float CanvasScaler::ScaleFor(const Rect& area) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // The smaller ratio makes the whole reference fit: 1080 by 1920 against 540 by 1200 gives 1.6,
    // not 2, and the canvas becomes 675 by 1200.
    const float scale = std::min(area.size.x / referenceResolution.x, area.size.y / referenceResolution.y);
    // An empty area would give 0, by which UpdatePlacement divides.
    return scale > 0 ? scale : 1.0f;
}

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha);
    type.Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// Starts at the object itself. Alphas multiply, so two groups of 0.5 give 0.25, while one group
// that refuses interaction or raycasts is enough to switch it off.
GroupState GroupsAbove(const SceneObject& object) {
    GroupState result;
    for (const SceneObject* at = &object; at; at = at->parentObject()) {
        bool stop = false;
        for (CanvasGroup* group : at->GetAll<CanvasGroup>()) {
            if (!group->enabled()) continue;
            result.alpha *= group->alpha;
            result.interactable = result.interactable && group->interactable;
            result.blocksRaycasts = result.blocksRaycasts && group->blocksRaycasts;
            // Only ends the walk to the parents; the other groups on this same object still count.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return result;
}

}  // namespace tf
