/*
 * Animates buttons by scaling and punching the parts in `scaleObjects`. Pointer events lead to
 * Press and Release, and PulseRoutine calls the same two methods on a timer, so a pulse looks like
 * a touch. `btnPressed` keeps the pulse from interfering with a held button, and
 * `autoScaleChecking` both marks the pulse as running and stops its loop. UIButtonFalling changes
 * the behaviour only through FirstPulseDelay and ReleaseOnExit.
 */
#include "ui/hud/ui_button.h"

#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace tf {
namespace {

PerRun<Ref<UIButtonManager>> managerInstance;

constexpr float kPressedScale = 0.9f;
constexpr float kPressTime = 0.1f;
constexpr float kReleaseTime = 0.6f;
constexpr float kReleaseAmplitude = 0.5f;
constexpr float kPulseHold = 0.2f;
constexpr glm::vec3 kShakePunch{8, 0, 0};
constexpr float kShakeTime = 1;
constexpr int kShakeVibrato = 4;
constexpr float kShakeElasticity = 1;

// Every tween in this file takes its options from here, which is what keeps the buttons moving
// while game time is stopped.
TweenOptions Unscaled(Ease ease = Ease::OutQuad) {
    TweenOptions options;
    options.ease = ease;
    options.unscaled = true;
    return options;
}

}  // namespace

void UIButtonManager::Describe(Type<UIButtonManager>& type) {
    (void)type;
}

Ref<UIButtonManager> UIButtonManager::instance() {
    return *managerInstance;
}

void UIButtonManager::OnCreate() {
    // A later manager does not replace one that is already set.
    if (!*managerInstance) *managerInstance = Ref<UIButtonManager>(this);
}

void UIButton::Describe(Type<UIButton>& type) {
    type.Base<Button>();
    type.Field("scaleObjects", &UIButton::scaleObjects);
    type.Field("scaleIfDisabled", &UIButton::scaleIfDisabled);
    type.Field("soundIfDisabled", &UIButton::soundIfDisabled);
    type.Field("autoScale", &UIButton::autoScale);
    type.Field("soundType", &UIButton::soundType);
    type.Field("autoScaleTime", &UIButton::autoScaleTime);
    type.Field("autoScaleOffset", &UIButton::autoScaleOffset);
    type.Field("scaleReference", &UIButton::scaleReference);
    type.Action("UpdateButton", &UIButton::UpdateButton);
    type.Action("Press", &UIButton::Press);
}

// The base named here is Button, not UIButton, so the inherited UIButton fields are listed again
// and a new one must be added in both places. The key `autoscaleTime` is spelled differently from
// UIButton's `autoScaleTime`, so data for one does not fit the other.
void UIButtonFalling::Describe(Type<UIButtonFalling>& type) {
    type.Base<Button>();
    type.Field("scaleObjects", &UIButtonFalling::scaleObjects);
    type.Field("scaleIfDisabled", &UIButtonFalling::scaleIfDisabled);
    type.Field("soundIfDisabled", &UIButtonFalling::soundIfDisabled);
    type.Field("autoScale", &UIButtonFalling::autoScale);
    type.Field("soundType", &UIButtonFalling::soundType);
    type.Field("autoscaleTime", &UIButtonFalling::autoScaleTime);
    type.Field("scaleReference", &UIButtonFalling::scaleReference);
    type.Action("UpdateButton", &UIButtonFalling::UpdateButton);
    type.Action("Press", &UIButtonFalling::Press);
}

void UIButton::OnStart() {
    if (!scaleIfDisabled) return;
    objectsPos.clear();
    // An empty part still gets an entry, so that index i means the same part in `objectsPos` and
    // `scaleObjects`.
    for (const Ref<RectTransform>& part : scaleObjects)
        objectsPos.push_back(part ? part->anchoredPosition() : glm::vec2(0));
}

void UIButton::OnEnable() {
    Button::OnEnable();
    btnPressed = false;
    // UpdateButton starts a pulse only while this flag is false, so it is cleared before the call.
    autoScaleChecking = false;
    if (autoScale) UpdateButton();
}

void UIButton::UpdateButton() {
    // The depth axis stays 1: a flat rectangle needs no depth, and a zero there would leave the
    // part's matrix without an inverse, so touches could no longer find it.
    for (const Ref<RectTransform>& part : scaleObjects)
        if (part) part->SetLocalScale({scaleReference, scaleReference, 1});
    if (!autoScale) {
        // The routine is not cut off at once: it sees the flag at its next loop check, after the
        // wait it is in.
        autoScaleChecking = false;
        Release();
    } else if (!autoScaleChecking) {
        StartRoutine(PulseRoutine());
    }
}

void UIButton::Press() {
    if (IsInteractable()) {
        for (const Ref<RectTransform>& part : scaleObjects) {
            if (!part) continue;
            // Ends a release spring or shake still running on the part, which would otherwise pull
            // against the press.
            Tweens::Kill(*part);
            Tween::Scale(*part, kPressedScale * scaleReference, kPressTime, Unscaled());
        }
        btnPressed = true;
    } else if (scaleIfDisabled) {
        Shake();
    }
}

void UIButton::Shake() {
    for (std::size_t i = 0; i < scaleObjects.size(); ++i) {
        RectTransform* part = scaleObjects[i].get();
        if (!part) continue;
        Tweens::Kill(*part);
        // Killing a shake midway can leave the part off centre, so it goes back to its resting
        // place first; without this, repeated presses would make it drift.
        if (i < objectsPos.size()) part->SetAnchoredPosition(objectsPos[i]);
        Tween::PunchPosition(*part, kShakePunch, kShakeTime, kShakeVibrato, kShakeElasticity, Unscaled());
    }
}

void UIButton::Release() {
    TweenOptions options = Unscaled(Ease::OutElastic);
    options.amplitude = kReleaseAmplitude;
    for (const Ref<RectTransform>& part : scaleObjects)
        if (part) Tween::Scale(*part, scaleReference, kReleaseTime, options);
    btnPressed = false;
}

void UIButton::OnPointerDown(PointerEventData& data) {
    Button::OnPointerDown(data);
    Press();
}

void UIButton::OnPointerUp(PointerEventData& data) {
    Button::OnPointerUp(data);
    Release();
}

void UIButton::OnPointerExit(PointerEventData& data) {
    Button::OnPointerExit(data);
    if (ReleaseOnExit()) Release();
}

Routine UIButton::PulseRoutine() {
    autoScaleChecking = true;
    // With the defaults a UIButton waits 2 + 1 = 3 seconds before its first pulse. After that,
    // presses come 2.2 seconds apart: the 0.2 hold plus `autoScaleTime`.
    co_await SecondsRealtime(FirstPulseDelay());
    while (autoScaleChecking) {
        // While a finger holds the button the pulse sits out a turn, as its Release would spring
        // the button back under the finger.
        if (btnPressed) {
            co_await SecondsRealtime(autoScaleTime);
            continue;
        }
        // On a button that is switched off, this shakes the parts if `scaleIfDisabled` is set and
        // otherwise does nothing.
        Press();
        co_await SecondsRealtime(kPulseHold);
        Release();
        co_await SecondsRealtime(autoScaleTime);
    }
}

}  // namespace tf
