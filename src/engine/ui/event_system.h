#pragma once

#include "engine/core/object.h"
#include "engine/scene/scene_object.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class Camera;
class Graphic;

/// One finger (or the mouse, which input reports as a finger) as the interface sees it.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};                     // screen pixels from the bottom left
    glm::vec2 delta{0};                        // since the last event
    glm::vec2 pressPosition{0};                // where it went down
    Ref<SceneObject> pointerPress;             // what took the press (down or click)
    Ref<SceneObject> pointerDrag;              // what takes the drag
    Ref<SceneObject> pointerEnter;             // what it is over
    Ref<Graphic> pointerCurrentRaycast;        // the graphic it is over
    const Camera* pressEventCamera = nullptr;  // the camera of the canvas it went down on
    bool dragging = false;
    bool eligibleForClick = false;
    /// Whether a drag waits for the pointer to move `EventSystem::pixelDragThreshold` first.
    bool useDragThreshold = true;
};

/// The calls the event system makes on components of the object a pointer meets. A component takes
/// part by deriving the interfaces it wants; the call goes to the nearest object, from the graphic
/// hit upwards, that has a component for it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
/// Down and up on the same object, with no drag taken elsewhere in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
/// When a pointer goes down over a drag handler, before any drag: may switch off the threshold.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

/// Turns the fingers of each frame into pointer events on the interface: it finds the top-most
/// graphic that takes touches under each finger and calls the handlers above it. A press clicks only
/// when it goes down and up on the same object; a finger the system cancels lets go without a click.
/// Runs at the input step of the frame.
class EventSystem {
public:
    /// Pixels a finger must move before a drag begins.
    static constexpr float kPixelDragThreshold = 10;

    /// Handles this frame's touches; the input step calls it.
    static void Process();
    /// Every graphic that takes touches at this screen point, top-most first.
    static std::vector<Graphic*> RaycastAll(glm::vec2 screen);
    /// The object that holds a press or a drag, or that a finger is over.
    static bool IsPointerOverGameObject(int pointerId);
    /// The object last pressed, until something else is: input fields lose their focus by it.
    static SceneObject* currentSelected();
    static void SetSelected(SceneObject* object);

    /// The first component on `object` or above that derives `Handler`; nullptr when none does.
    template <class Handler>
    static SceneObject* FindHandler(SceneObject* object) {
        for (SceneObject* at = object; at; at = at->parentObject())
            for (const auto& component : at->components())
                if (dynamic_cast<Handler*>(component.get()) && component->isActiveAndEnabled()) return at;
        return nullptr;
    }
};

}  // namespace tf
