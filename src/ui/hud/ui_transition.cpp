/*
 * Covers and uncovers the screen by scaling its own object between scMax and scMin, with a
 * separate black layer for the covered state. A scene starts covered: OnCreate shows everything,
 * and OnStart has Out open the view after a short delay. In closes it again and raises onInEnd
 * after a brief hold, while Out raises onOutEnd as soon as its scaling ends.
 */
#include "ui/hud/ui_transition.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/timers/singleton_timer.h"
#include "ui/hud/ui_sound.h"

namespace tf {
namespace {

constexpr float kOpenDelay = 0.33f;    // seconds of black at the start of a level
constexpr float kCoveredDelay = 0.2f;  // seconds of black before `onInEnd`

}  // namespace

void UITransition::Describe(Type<UITransition>& type) {
    type.Field("scMax", &UITransition::scMax);
    type.Field("scMin", &UITransition::scMin);
    type.Field("inTime", &UITransition::inTime);
    type.Field("outTime", &UITransition::outTime);
    type.Field("inEase", &UITransition::inEase);
    type.Field("outEase", &UITransition::outEase);
    type.Field("visuals", &UITransition::visuals);
    type.Field("blackness", &UITransition::blackness).Required();
    type.Action("In", &UITransition::In);
    type.Action("Out", &UITransition::Out);
}

void UITransition::OnCreate() {
    _rt = Ref<RectTransform>(dynamic_cast<RectTransform*>(&transform()));
    ShowVisuals(true);
    // Shown from the moment of creation, so the scene is not seen before Out runs.
    ShowBlackness(true);
}

void UITransition::OnStart() {
    SingletonTimer::AddTimer(kOpenDelay, Callback(this, &UITransition::Out));
}

void UITransition::ShowVisuals(bool show) {
    for (const Ref<UiImage>& visual : visuals)
        if (visual) visual->object().SetActive(show);
}

void UITransition::ShowBlackness(bool show) {
    if (blackness) blackness->object().SetActive(show);
}

void UITransition::In() {
    PlayUiSound(AudioPack::AudioPlace::UI_FadeIn, transform().position());
    ShowVisuals(true);
    // The black layer would hide the motion, so it is off while the scale changes.
    ShowBlackness(false);
    Transform& rt = transform();
    // Ends a scaling still under way; two tweens would otherwise write the same scale.
    Tweens::Kill(rt);
    rt.SetLocalScale(glm::vec3(scMax));
    TweenOptions options;
    options.ease = inEase;
    Tween::Scale(rt, scMin, inTime, options).OnComplete(*this, [this] {
        // Black goes on first and the event waits 0.2 seconds, so listeners act behind a covered
        // screen.
        ShowBlackness(true);
        SingletonTimer::AddTimer(kCoveredDelay, Callback(*this, [this] { onInEnd.Invoke(); }));
    });
}

void UITransition::Out() {
    PlayUiSound(AudioPack::AudioPlace::UI_FadeOut, transform().position());
    ShowVisuals(true);
    ShowBlackness(false);
    Transform& rt = transform();
    Tweens::Kill(rt);
    rt.SetLocalScale(glm::vec3(scMin));
    TweenOptions options;
    options.ease = outEase;
    Tween::Scale(rt, scMax, outTime, options).OnComplete(*this, [this] {
        // Switched off before the event, so listeners find the view already clear.
        ShowVisuals(false);
        onOutEnd.Invoke();
    });
}

}  // namespace tf
