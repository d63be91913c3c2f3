#include "ui/hud/ui_kill_text.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tf {
namespace {

constexpr double kSlotRest = 2;  // seconds of real time before a slot is used again
constexpr float kRise = 350;
constexpr float kRiseTime = 2;
constexpr float kSpringTime = 1;
constexpr float kFadeDelay = 1;
constexpr float kFadeTime = 0.5f;
constexpr float kBigScale = 1.2f;

}  // namespace

void UIKillText::Describe(Type<UIKillText>& type) {
    type.Field("cam", &UIKillText::cam);
    type.Field("texts", &UIKillText::texts);
    type.Field("canvasRect", &UIKillText::canvasRect);
}

void UIKillText::OnCreate() {
    textsTime.assign(texts.size(), 0.0);
}

void UIKillText::PlaceText(std::string text, bool big) {
    const double now = Time::realtimeSinceStartup();
    textsTime.resize(texts.size(), 0.0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Text* slot = texts[i].get();
        if (!slot || textsTime[i] + kSlotRest >= now) continue;
        RectTransform& rect = slot->rectTransform();
        const glm::vec2 rest = rect.anchoredPosition();
        slot->SetEnabled(true);
        textsTime[i] = now;
        slot->text = std::move(text);

        rect.SetLocalScale({0.3f, 1.5f, 1});
        TweenOptions spring;
        spring.ease = Ease::OutElastic;
        Tween::Scale(rect, big ? kBigScale : 1.0f, kSpringTime, spring);

        TweenOptions rise;
        rise.ease = Ease::OutCubic;
        RectTransform* r = &rect;
        Tween::To(
            rect, [r] { return r->anchoredPosition().y; },
            [r](float y) {
                r->SetAnchoredPosition({r->anchoredPosition().x, y});
            },
            rest.y + kRise, kRiseTime, rise)
            .OnComplete(rect, [r, rest] { r->SetAnchoredPosition(rest); });

        TweenOptions fade;
        fade.delay = kFadeDelay;
        Tween::To(
            *slot, [slot] { return slot->color.a; }, [slot](float a) { slot->color.a = a; }, 0.0f, kFadeTime, fade)
            .OnComplete(*slot, [slot] { slot->SetEnabled(false); });
        slot->color = Color::kWhite;
        return;
    }
}

}  // namespace tf
