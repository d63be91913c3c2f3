/*
 * Turns a pointer held on the background into a direction vector and moves the handle to match. A
 * press is treated as a first drag; OnDrag measures the offset in radii, HandleInput stores the
 * result in input_, and the handle is placed from that. Release and disabling both reset the two.
 */
#include "engine/ui/joystick.h"

#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace tf {

void Joystick::Describe(Type<Joystick>& type) {
    type.Field("handleRange", &Joystick::handleRange);
    type.Field("deadZone", &Joystick::deadZone);
    type.Field("background", &Joystick::background);
    type.Field("handle", &Joystick::handle);
}

Canvas* Joystick::canvas() const {
    Canvas* found = object().GetInParent<Canvas>();
    return found ? &found->rootCanvas() : nullptr;
}

void Joystick::OnStart() {
    // OnDrag takes the background's position as its centre, which needs a centred pivot. Centred
    // anchors make a zero anchored position the middle of the handle's parent.
    const glm::vec2 centre(0.5f);
    if (RectTransform* back = background.get()) back->SetPivot(centre);
    if (RectTransform* knob = handle.get()) {
        knob->SetAnchors(centre, centre);
        knob->SetPivot(centre);
        knob->SetAnchoredPosition(glm::vec2(0));
    }
}

// Without this reset, a stick disabled in mid-drag would go on reporting its last direction.
void Joystick::OnDisable() {
    input_ = glm::vec2(0);
    if (RectTransform* knob = handle.get()) knob->SetAnchoredPosition(glm::vec2(0));
}

void Joystick::OnPointerDown(PointerEventData& data) {
    OnDrag(data);
}

void Joystick::OnDrag(PointerEventData& data) {
    RectTransform* back = background.get();
    if (!back) return;
    const Canvas* root = canvas();
    const Camera* camera = root ? root->eventCamera() : nullptr;
    const float scale = root ? root->scaleFactor() : 1.0f;
    const glm::vec2 centre = rect_utility::WorldToScreenPoint(camera, back->position());
    const glm::vec2 radius = back->sizeDelta() * 0.5f;
    if (radius.x <= 0 || radius.y <= 0) return;
    // The radius is in canvas units and the pointer in pixels, hence the scale. With a size of 200
    // and a scale of 2, a touch 100 pixels right of centre gives 100 / (100 * 2) = 0.5.
    const glm::vec2 offset = (data.position - centre) / (radius * scale);
    const float magnitude = glm::length(offset);
    HandleInput(magnitude, magnitude > 0 ? offset / magnitude : glm::vec2(0));
    // Uses input_ after HandleInput, so an override's result also moves the handle.
    if (RectTransform* knob = handle.get()) knob->SetAnchoredPosition(input_ * radius * handleRange);
}

// The dead zone cuts without rescaling: at 0.2, a magnitude of 0.2 gives zero and 0.3 gives 0.3.
void Joystick::HandleInput(float magnitude, glm::vec2 normalised) {
    if (magnitude > deadZone) {
        input_ = magnitude > 1 ? normalised : normalised * magnitude;
    } else {
        input_ = glm::vec2(0);
    }
}

void Joystick::OnPointerUp(PointerEventData&) {
    input_ = glm::vec2(0);
    if (RectTransform* knob = handle.get()) knob->SetAnchoredPosition(glm::vec2(0));
}

glm::vec2 Joystick::ScreenPointToAnchoredPosition(glm::vec2 screen) const {
    RectTransform* back = background.get();
    if (!back) return glm::vec2(0);
    auto* parent = dynamic_cast<RectTransform*>(back->parent());
    if (!parent) return glm::vec2(screen);
    const Canvas* root = canvas();
    glm::vec2 local;
    if (!rect_utility::ScreenPointToLocalPointInRectangle(*parent, screen, root ? root->eventCamera() : nullptr, local))
        return back->anchoredPosition();
    // From the parent's local point to an anchored position: less the point the anchors pick.
    const Rect area = parent->rect();
    // With equal anchors at the parent's lower left corner, say (-200, -100), a local point (50,
    // 20) becomes (250, 120).
    const glm::vec2 reference =
        area.position + area.size * glm::mix(back->anchorMin(), back->anchorMax(), back->pivot());
    return local - reference;
}

}  // namespace tf
