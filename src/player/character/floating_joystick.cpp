/*
 * Makes the joystick jump to the finger on a press and return to its resting place on release,
 * fading it in and out. The first unblocked press also marks the level as started, and the
 * `appeared` flag keeps that from happening twice.
 */
#include "player/character/floating_joystick.h"

#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "flow/levels/level_start.h"

namespace tf {
namespace {
constexpr float kShownAlpha = 0.5f;
constexpr float kFadeTime = 0.2f;  // seconds

TweenHandle FadeAlpha(UiImage& image, float alpha) {
    // Stops an earlier fade first, since two running tweens would both write this image's alpha.
    Tweens::Kill(image);
    return Tween::To(
        image, [&image] { return image.color.a; },
        [&image](float a) {
            Color c = image.color;
            c.a = a;
            image.color = c;
        },
        alpha, kFadeTime);
}
}  // namespace

void FloatingJoystick::Describe(Type<FloatingJoystick>& type) {
    type.Base<Joystick>();
    type.Field("blockInput", &FloatingJoystick::blockInput);
    type.Field("autoAppear", &FloatingJoystick::autoAppear);
}

void FloatingJoystick::OnEnable() {
    *instance_ = Ref<FloatingJoystick>(this);
}

void FloatingJoystick::OnStart() {
    // Saved before any press moves the background, because release puts it back here.
    if (RectTransform* back = background.get()) pos0 = back->anchoredPosition();
    Joystick::OnStart();
    if (RectTransform* back = background.get()) backImg = back->object().Get<UiImage>();
    if (RectTransform* knob = handle.get()) handleImg = knob->object().Get<UiImage>();
}

void FloatingJoystick::OnPointerDown(PointerEventData& data) {
    if (blockInput) return;
    // Moves the background under the finger before the base class handles the press, so the base
    // works with the new position.
    if (RectTransform* back = background.get()) back->SetAnchoredPosition(ScreenPointToAnchoredPosition(data.position));
    Joystick::OnPointerDown(data);
    if (!appeared) {
        if (autoAppear) Appear(true);
        if (LevelStart* start = LevelStart::instance().get()) start->PlayerStarted = true;
        // Set even when autoAppear is off, so CheckAppearance can show the joystick later.
        appeared = true;
    }
}

void FloatingJoystick::OnPointerUp(PointerEventData& data) {
    if (blockInput) return;
    if (RectTransform* back = background.get()) back->SetAnchoredPosition(pos0);
    Joystick::OnPointerUp(data);
}

void FloatingJoystick::Appear(bool appear) {
    if (appear) {
        object().SetActive(true);
        if (UiImage* image = backImg.get()) FadeAlpha(*image, kShownAlpha);
        if (UiImage* image = handleImg.get()) FadeAlpha(*image, kShownAlpha);
        return;
    }
    if (UiImage* image = handleImg.get()) FadeAlpha(*image, 0);
    // The object stays active until the background's 0.2 second fade ends; without that image
    // there is no fade to wait for, so it is hidden at once.
    if (UiImage* image = backImg.get())
        FadeAlpha(*image, 0).OnComplete(*this, [this] { object().SetActive(false); });
    else
        object().SetActive(false);
}

// Catches up on a first press made while automatic showing was off, then turns it on for later
// presses.
void FloatingJoystick::CheckAppearance() {
    if (appeared && !autoAppear) Appear(true);
    autoAppear = true;
}

}  // namespace tf
