/*
 * Gives buttons, toggles and sliders their shared pointer states and tints, and each its own
 * reaction to input. Pointer handlers set only the pressed and inside flags; the shown state is
 * derived from them and from whether the widget may be used, and a change of state fades the
 * target graphic. Toggle and Slider pass user input through the setters that raise their change
 * events, while the WithoutNotify setters update value and visuals silently.
 */
#include "engine/ui/selectable.h"

#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace tf {

void ColorBlock::Describe(Type<ColorBlock>& type) {
    type.Field("normalColor", &ColorBlock::normalColor);
    type.Field("highlightedColor", &ColorBlock::highlightedColor);
    type.Field("pressedColor", &ColorBlock::pressedColor);
    type.Field("disabledColor", &ColorBlock::disabledColor);
    type.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    type.Field("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::Describe(Type<Selectable>& type) {
    type.Field("interactable", &Selectable::interactable);
    type.Field("targetGraphic", &Selectable::targetGraphic);
    type.Field("colors", &Selectable::colors);
}

// Asks the canvas groups above on each call, so their changes need no notice here.
bool Selectable::IsInteractable() const {
    return interactable && GroupsAbove(object()).interactable;
}

// Forgets the press, so the widget does not come back pressed when it is switched on again. The
// inside flag stays, and a pointer still over it brings back the highlight.
void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value) pressed_ = false;
    ApplyState(false);
}

// The order matters: disabled wins over everything. A press moved off the widget shows as normal,
// but pressed_ stays set, so moving back shows it pressed again.
SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_ && inside_) return SelectionState::Pressed;
    if (inside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::target() const {
    if (Graphic* own = targetGraphic.get()) return own;
    return object().Get<Graphic>();
}

// Runs every frame, so an unchanged state returns early and a running fade is not restarted.
// `instant` skips that check and sets the tint with no fade.
void Selectable::ApplyState(bool instant) {
    const SelectionState now = currentState();
    if (shownValid_ && now == shown_ && !instant) return;
    shown_ = now;
    shownValid_ = true;
    Graphic* graphic = target();
    // The state is recorded even without a graphic to tint.
    if (!graphic) return;
    Color tint = colors.normalColor;
    if (now == SelectionState::Highlighted) tint = colors.highlightedColor;
    if (now == SelectionState::Pressed) tint = colors.pressedColor;
    if (now == SelectionState::Disabled) tint = colors.disabledColor;
    tint = tint * colors.colorMultiplier;
    graphic->CrossFadeColor(tint, instant ? 0.0f : colors.fadeDuration, true);
}

void Selectable::OnEnable() {
    ApplyState(true);
}

// Clears the flags so that no old press or hover shows on return, and drops the shown state so
// that the next ApplyState cannot take it as current.
void Selectable::OnDisable() {
    pressed_ = inside_ = false;
    if (Graphic* graphic = target()) graphic->CrossFadeColor(colors.normalColor, 0, true);
    shownValid_ = false;
}

void Selectable::OnLateFrame() {
    // A canvas group above may have switched the widget off or on.
    ApplyState(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // A press counts as inside even if no enter event came first; otherwise it would not show as
    // pressed.
    inside_ = true;
    ApplyState(false);
}

// inside_ is left alone, so a release over the widget goes back to highlighted.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    ApplyState(false);
}

void Button::Describe(Type<Button>& type) {
    type.Base<Selectable>();
    type.Field("onClick", &Button::onClick);
    type.Action("Click", &Button::Click);
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

// Also reachable as the described action, so the checks are made here and not in the pointer
// handler. Listeners of onClick run before those of `clicked`.
void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
    clicked.Invoke();
}

void Toggle::Describe(Type<Toggle>& type) {
    type.Base<Selectable>();
    type.Field("graphic", &Toggle::graphic);
    type.Field("isOn", &Toggle::isOn_);
}

// Describe binds isOn_ itself, past the setters, so the mark is brought in line here.
void Toggle::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void Toggle::Show() {
    if (Graphic* mark = graphic.get()) mark->SetEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    Show();
}

// Setting the same value raises nothing. State and mark are updated before the event, so a
// listener already sees the new value.
void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Slider::Describe(Type<Slider>& type) {
    type.Base<Selectable>();
    type.Field("fillRect", &Slider::fillRect);
    type.Field("handleRect", &Slider::handleRect);
    type.Field("direction", &Slider::direction);
    type.Field("minValue", &Slider::minValue);
    type.Field("maxValue", &Slider::maxValue);
    type.Field("wholeNumbers", &Slider::wholeNumbers);
    type.Field("value", &Slider::value_);
}

// Brings a value set directly through the described field into range, without raising the event.
void Slider::OnEnable() {
    Selectable::OnEnable();
    value_ = Clamped(value_);
    UpdateVisuals();
}

// minValue may be the larger one; sorting the two first meets the requirement of std::clamp that
// low is not above high. Whole numbers round halves away from zero, so 2.5 in 0..10 becomes 3.
float Slider::Clamped(float value) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float clamped = std::clamp(value, lo, hi);
    if (wholeNumbers) clamped = std::round(clamped);
    return clamped;
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    const float next = Clamped(value);
    // Compares after clamping and rounding, so dragging on past an end, or within one whole step,
    // raises no event.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

// Works for a range that runs downwards: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
// Equal ends give 0 instead of a division by zero.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// Maps 0.25 in a range of 10 to 20 to 12.5, which SetValue then rounds to 13 with whole numbers
// on.
void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

// Shows the value through anchors, which are fractions of the parent, so fill and handle follow a
// resized track. At 0.3 the fill spans 0 to 0.3 with the handle at 0.3; reversed, it spans 0.7 to
// 1 with the handle at 0.7. The anchors across the slider's direction are kept.
void Slider::UpdateVisuals() {
    const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        lo[axis] = reversed ? 1 - t : 0;
        hi[axis] = reversed ? 1 : t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    // The track is the handle's parent, or the fill's when there is no handle.
    RectTransform* track = nullptr;
    if (RectTransform* handle = handleRect.get()) track = dynamic_cast<RectTransform*>(handle->parent());
    if (!track)
        if (RectTransform* fill = fillRect.get()) track = dynamic_cast<RectTransform*>(fill->parent());
    if (!track) return;
    glm::vec2 local;
    if (!rect_utility::ScreenPointToLocalPointInRectangle(*track, data.position, data.pressEventCamera, local)) return;
    const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const Rect r = track->rect();
    // A track without length has no fraction to work out, and the value stays.
    if (r.size[axis] <= 0) return;
    // On a track 200 long starting at -100, a pointer at 40 with a grab offset of 10 gives (40 -
    // 10 + 100) / 200 = 0.65.
    float t = (local[axis] - grabOffset_[axis] - r.position[axis]) / r.size[axis];
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    // Without this reset, the offset of an earlier grab would shift a jump on the track.
    grabOffset_ = glm::vec2(0);
    // Grabbing the handle keeps it under the finger; a touch on the track jumps there.
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 local;
        if (rect_utility::ScreenPointToLocalPointInRectangle(*handle, data.position, data.pressEventCamera, local) &&
            handle->rect().Contains(local)) {
            // Remembers how far from the handle's centre the finger landed and returns without
            // touching the value, so the handle does not jump on the press.
            grabOffset_ = local - handle->rect().center();
            return;
        }
    }
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsInteractable()) return;
    UpdateDrag(data);
}

// Turns off the drag threshold for this pointer, so small movements reach the slider too.
void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

}  // namespace tf
