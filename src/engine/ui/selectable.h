#pragma once

#include "engine/content/action_list.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace tf {

/// The colours a selectable's graphic is tinted with in each state.
struct ColorBlock {
    static void Describe(Type<ColorBlock>& type);
    Color normalColor = Color::kWhite;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of real time
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

/// Base of the widgets a finger works: it can be switched off (`interactable`, and by any canvas
/// group above it), and tints its target graphic by its state: normal, under a held finger,
/// pressed, or off.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    static void Describe(Type<Selectable>& type);

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the graphic on its own object
    ColorBlock colors;

    /// `interactable`, and no canvas group above it says otherwise.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    SelectionState currentState() const;
    bool pressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    /// Tints the target graphic for the current state; `instant` skips the fade.
    void ApplyState(bool instant);

private:
    Graphic* target() const;
    bool pressed_ = false;
    bool inside_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownValid_ = false;
};

/// A button: a click (down and up on it) while it is interactable runs `onClick` (content's
/// actions) and raises `clicked` (code's subscribers).
class Button : public Selectable, public IPointerClickHandler {
public:
    static void Describe(Type<Button>& type);

    ActionList onClick;
    Event<> clicked;

    void OnPointerClick(PointerEventData& data) override;
    /// Clicks it from code, as a finger would (content's action "Click").
    void Click();
};

/// A switch that a click flips; `graphic` (a check mark) shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Describe(Type<Toggle>& type);

    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    void Show();
    bool isOn_ = true;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between `minValue` and `maxValue` set by dragging along the slider: `fillRect` stretches
/// to it and `handleRect` sits at it, each within its parent's rectangle.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    static void Describe(Type<Slider>& type);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a fraction from min to max.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    float Clamped(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    float value_ = 0;
    glm::vec2 grabOffset_{0};
};

}  // namespace tf
