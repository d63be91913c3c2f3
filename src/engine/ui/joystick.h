#pragma once

#include "engine/scene/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace tf {

class Canvas;

/// An on-screen stick: while a finger holds it, the handle follows the finger within the background
/// and the stick gives a direction whose components run from -1 to 1: the finger's offset from the
/// background's centre over the background's half size, zero inside `deadZone`, scaled to length 1
/// beyond the edge. The handle shows it, times `handleRange`. Letting go (or a cancelled touch) gives
/// zero and centres the handle.
///
/// A floating stick derives from it: it moves the background to the finger before the drag, with
/// `ScreenPointToAnchoredPosition`.
class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    static void Describe(Type<Joystick>& type);

    float handleRange = 1;
    float deadZone = 0;  // of the radius, 0 to 1
    Ref<RectTransform> background;
    Ref<RectTransform> handle;

    glm::vec2 Direction() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    /// Centres the pivots and anchors and puts the handle in the middle.
    void OnStart() override;
    void OnDisable() override;

    /// Where a screen point lies as an anchored position of the background, in its parent.
    glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screen) const;
    /// Takes the raw offset (in radii) and keeps or drops it by the dead zone and the edge.
    virtual void HandleInput(float magnitude, glm::vec2 normalised);
    Canvas* canvas() const;

    glm::vec2 input_{0};
};

}  // namespace tf
