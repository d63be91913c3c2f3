/*
 * Shows short words in a fixed set of text slots that are reused in turn, for combos and for
 * praise. Both classes pass their slots and the times of last use to PlaceWord, which picks a
 * rested slot, starts its three tweens and hands the slot back. The slots are never created or
 * destroyed here, so each use has to undo what the last one left behind in scale, position, colour
 * and visibility. UIHappyText can also move the returned slot over a point of the world.
 */
#include "ui/hud/ui_kill_text.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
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

PerRun<Ref<UIHappyText>> happyInstance;

/// The canvas point of a world point: its viewport point through `camera`, centred on `canvas`.
glm::vec2 CanvasPoint(const Camera* camera, const RectTransform* canvas, glm::vec3 world) {
    // Without a camera or canvas the result is the centre of the canvas.
    if (!camera || !canvas) return glm::vec2(0);
    const glm::vec3 viewport = camera->WorldToViewportPoint(world);
    const glm::vec2 size = canvas->rect().size;
    // Viewport coordinates run from 0 to 1 from a corner, while the result is measured from the
    // centre. On a canvas 1080 wide, a viewport x of 0.75 gives 810 - 540 = 270.
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

/// Shows `text` in the first slot that has rested two seconds of real time: it springs from a
/// squashed shape, rises, fades after a second and switches off. Returns the slot, or none when the
/// word is dropped. `restore` puts the slot back where it was once it has risen.
Text* PlaceWord(const std::vector<Ref<Text>>& texts, std::vector<double>& textsTime, std::string text, float finalScale,
                bool restore) {
    const double now = Time::realtimeSinceStartup();
    // Keeps the two lists the same length if slots were added or removed after OnCreate; times
    // already stored are kept.
    textsTime.resize(texts.size(), 0.0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Text* slot = texts[i].get();
        // Empty references are passed over. A slot used at second 10 is free again only after
        // second 12, and since the search starts at the front, the earliest free slot wins.
        if (!slot || textsTime[i] + kSlotRest >= now) continue;
        RectTransform& rect = slot->rectTransform();
        // Taken before the rise starts, as it is the place to return to.
        const glm::vec2 rest = rect.anchoredPosition();
        slot->SetEnabled(true);
        textsTime[i] = now;
        slot->text = std::move(text);

        rect.SetLocalScale({0.3f, 1.5f, 1});
        TweenOptions spring;
        spring.ease = Ease::OutElastic;
        Tween::Scale(rect, finalScale, kSpringTime, spring);

        TweenOptions rise;
        rise.ease = Ease::OutCubic;
        RectTransform* r = &rect;
        TweenHandle up = Tween::To(
            rect, [r] { return r->anchoredPosition().y; },
            [r](float y) {
                // x is read afresh at each step, so a sideways move made after the tween was
                // started is not undone.
                r->SetAnchoredPosition({r->anchoredPosition().x, y});
            },
            rest.y + kRise, kRiseTime, rise);
        // Without this the next word in the slot would start 350 units higher than the last.
        if (restore) up.OnComplete(rect, [r, rest] { r->SetAnchoredPosition(rest); });

        TweenOptions fade;
        fade.delay = kFadeDelay;
        Tween::To(
            *slot, [slot] { return slot->color.a; }, [slot](float a) { slot->color.a = a; }, 0.0f, kFadeTime, fade)
            .OnComplete(*slot, [slot] { slot->SetEnabled(false); });
        // The previous fade left alpha at 0, so a reused slot would stay invisible without a new
        // colour.
        slot->color = Color::kWhite;
        return slot;
    }
    return nullptr;
}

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
    PlaceWord(texts, textsTime, std::move(text), big ? kBigScale : 1.0f, true);
}

glm::vec2 UIKillText::WorldToCanvas(glm::vec3 world) const {
    return CanvasPoint(cam.get(), canvasRect.get(), world);
}

void UIHappyText::Describe(Type<UIHappyText>& type) {
    type.Field("cam", &UIHappyText::cam);
    type.Field("texts", &UIHappyText::texts);
    type.Field("canvasRect", &UIHappyText::canvasRect);
    type.Field("happyWords", &UIHappyText::happyWords);
}

Ref<UIHappyText> UIHappyText::instance() {
    return *happyInstance;
}

void UIHappyText::OnCreate() {
    textsTime.assign(texts.size(), 0.0);
    // Later instances do not replace the one already held.
    if (!*happyInstance) *happyInstance = Ref<UIHappyText>(this);
}

Text* UIHappyText::Place(bool happy, std::string text, bool restore) {
    // A praise word replaces the caller's text. With an empty word list, or when `happy` is false,
    // the caller's text is shown as given.
    if (happy && !happyWords.empty())
        text = happyWords[static_cast<std::size_t>(
            Application::Get().random().Range(0, static_cast<int>(happyWords.size())))];
    return PlaceWord(texts, textsTime, std::move(text), 1.0f, restore);
}

void UIHappyText::PlaceText(bool happy, std::string text) {
    Place(happy, std::move(text), true);
}

void UIHappyText::PlaceText(glm::vec3 pos, bool happy, std::string text) {
    // No restore here: the slot gets a new position for each word, and returning it to the old one
    // would be pointless.
    Text* slot = Place(happy, std::move(text), false);
    // Every slot is busy and the word was dropped, so there is nothing to move and no burst to
    // play.
    if (!slot) return;
    const glm::vec2 at = WorldToCanvas(pos + glm::vec3(0, 0.2f, 0));
    slot->rectTransform().SetAnchoredPosition(at);
    if (ParticleSystem* burst = slot->object().GetInChildren<ParticleSystem>()) burst->Play();
}

glm::vec2 UIHappyText::WorldToCanvas(glm::vec3 world) const {
    return CanvasPoint(cam.get(), canvasRect.get(), world);
}

}  // namespace tf
