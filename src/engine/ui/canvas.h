#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace tf {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// The root of an interface: its rectangle and everything below it are drawn as one layer, over the
/// scene (an overlay, whose world units are screen pixels), in front of a camera, or in the world.
/// Overlay and camera canvases cover the interface area of the screen (see `CanvasScaler`); canvases
/// draw in order of `sortingOrder`, overlays after the others.
class Canvas : public Component {
public:
    static void Describe(Type<Canvas>& type);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;       // higher draws later, on top, and is hit first
    Ref<Camera> worldCamera;    // the camera of a camera canvas, or the one that sees a world canvas
    float planeDistance = 100;  // units in front of the camera, for a camera canvas

    RectTransform& rectTransform() const;
    /// Interface units to screen pixels: 1 unless a `CanvasScaler` fits the reference size.
    float scaleFactor() const;
    /// Not inside another canvas.
    bool isRootCanvas() const;
    /// The camera through which screen points meet this canvas: nullptr for an overlay.
    Camera* eventCamera() const;
    /// The root canvas this one belongs to.
    Canvas& rootCanvas();

    /// The enabled root canvases, in drawing order.
    static std::vector<Canvas*> RootCanvases();
    /// Runs the layout of every canvas now, as the frame's layout step does.
    static void ForceUpdateCanvases();

    /// The part of the window that the system leaves free (notches, rounded corners), in pixels from
    /// the bottom left; the whole window unless set.
    static Rect safeArea();
    static void SetSafeArea(std::optional<Rect> area);
    /// The screen in pixels, as input knows it.
    static glm::vec2 screenSize();

    /// Sizes and places the canvas's rectangle for the screen; the layout pass calls it.
    void UpdatePlacement();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
};

/// Fits a canvas to the screen: the interface is laid out on `referenceResolution` units, scaled so
/// that the whole reference fits inside the safe area, and anchored in that area. A window wider than
/// `widestAspect` (width over height) keeps the interface to a centred area of that shape, with side
/// bars beside it.
class CanvasScaler : public Component {
public:
    static void Describe(Type<CanvasScaler>& type);

    glm::vec2 referenceResolution{1080, 1920};  // units
    float widestAspect = 0.75f;                 // width over height; 3:4
    Color sideBarColor = Color::kBlack;

    /// The screen area, in pixels, that a canvas with this scaler covers.
    Rect Area() const;
    float ScaleFor(const Rect& area) const;
};

/// Fades and switches off a whole part of the interface: its alpha multiplies every graphic below it,
/// `interactable` false makes the widgets below it ignore input, and `blocksRaycasts` false lets
/// touches pass through it. Groups below one with `ignoreParentGroups` do not feel those above it.
class CanvasGroup : public Component {
public:
    static void Describe(Type<CanvasGroup>& type);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// What the groups above an object add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
/// The groups of `object` and its ancestors, up to and including the first that ignores its parents.
GroupState GroupsAbove(const SceneObject& object);

}  // namespace tf
