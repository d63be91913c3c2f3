/*
 * Draws countdown rings over points of the world and holds two small helpers for scaling and
 * facing. UITimerManager copies a template object, and Setup gives the copy its timer and the
 * point to follow. From then on the ring reads that timer in every late frame, updates its
 * position, fill and blinking, and destroys its own object once the timer has finished. The ring
 * only reads the timer and never advances it.
 */
#include "ui/hud/ui_timer.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/hud/hud_links.h"

#include <cmath>

namespace tf {
namespace {

constexpr float kPopFrom = 0.1f;
constexpr float kPopTime = 0.6f;
constexpr float kPopAmplitude = 2;
constexpr float kPopPeriod = 0.4f;

}  // namespace

void UITimer::Describe(Type<UITimer>& type) {
    type.Field("backImage", &UITimer::backImage);
    type.Field("fillImage", &UITimer::fillImage).Required();
    type.Field("timeOfBlinkStart", &UITimer::timeOfBlinkStart);
    type.Field("blinkPeriod", &UITimer::blinkPeriod);
}

void UITimer::Setup(Ref<RectTransform> canvas, SingletonTimer::Handle handle, Ref<Transform> worldTransform,
                    glm::vec3 position) {
    canvasRect = std::move(canvas);
    timer = std::move(handle);
    ingameTransform = std::move(worldTransform);
    // An offset when there is a transform to follow, otherwise a point in the world.
    ingamePosition = position;
}

void UITimer::SetupVisual(bool reverse, bool clockwise, bool blink, Color timerColor) {
    if (UiImage* f = fillImage.get()) {
        f->color = timerColor;
        f->fillClockwise = clockwise;
    }
    blinking = blink;
    reversed = reverse;
}

void UITimer::OnStart() {
    rectTransform = Ref<RectTransform>(dynamic_cast<RectTransform*>(&transform()));
    // Starts small, so the ring springs out to full size when it first appears.
    transform().SetLocalScale(glm::vec3(kPopFrom));
    TweenOptions pop;
    pop.ease = Ease::OutElastic;
    pop.amplitude = kPopAmplitude;
    pop.period = kPopPeriod;
    Tween::Scale(transform(), 1.0f, kPopTime, pop);
}

float UITimer::fill() const {
    return fillImage ? fillImage->fillAmount : 0;
}

bool UITimer::imagesShown() const {
    return fillImage && fillImage->enabled();
}

void UITimer::OnLateFrame() {
    // Without a timer the ring neither moves nor removes itself.
    if (!timer) return;
    // The offset is added along the world axes, so turning the followed object does not swing the
    // ring around it.
    const glm::vec3 world = ingameTransform ? ingameTransform->position() + ingamePosition : ingamePosition;
    if (const Camera* camera = hud_links::LevelCamera()) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        transform().SetPosition({screen.x, screen.y, 0});
    }
    // `timer` is the time run so far and `time` the whole length: 1 of 4 seconds gives 0.25, or
    // 0.75 when reversed. A timer of zero length counts as full, which avoids dividing by zero.
    const float share = timer->time > 0 ? timer->timer / timer->time : 1;
    if (fillImage) fillImage->fillAmount = reversed ? 1 - share : share;
    const float left = timer->time - timer->timer;
    if (blinking && left < timeOfBlinkStart) {
        // Number of on and off phases in a second, cut to a whole number: a period of 0.33 gives
        // 3. With 1.4 seconds left, n is 4 and the ring shows; with 1.3 left, n is 3 and it is
        // hidden.
        const int k = static_cast<int>(1 / blinkPeriod);
        const int n = static_cast<int>(left * static_cast<float>(k));
        const bool show = n % 2 == 0;
        if (backImage) backImage->SetEnabled(show);
        if (fillImage) fillImage->SetEnabled(show);
    }
    // Takes the whole object away, so a pointer returned by AddTimer must not be used after the
    // timer has finished.
    if (timer->finished) SceneObject::Destroy(object());
}

void UITimerManager::Describe(Type<UITimerManager>& type) {
    type.Field("canvasRect", &UITimerManager::canvasRect).Required();
    type.Field("timerTemplate", &UITimerManager::timerTemplate).Required();
}

UITimer* UITimerManager::Make(Ref<Transform> follow, glm::vec3 position, SingletonTimer::Handle timer) {
    if (!timerTemplate) return nullptr;
    SceneObject& copy = SceneObject::Instantiate(*timerTemplate, &transform());
    UITimer* ring = copy.Get<UITimer>();
    // A template without a UITimer still leaves its copy in the scene, and the caller gets null.
    if (ring) ring->Setup(canvasRect, std::move(timer), std::move(follow), position);
    return ring;
}

UITimer* UITimerManager::AddTimer(glm::vec3 worldPosition, SingletonTimer::Handle timer) {
    return instance()->Make(Ref<Transform>(), worldPosition, std::move(timer));
}

UITimer* UITimerManager::AddTimer(Transform& worldTransform, glm::vec3 localPosition, SingletonTimer::Handle timer) {
    return instance()->Make(Ref<Transform>(&worldTransform), localPosition, std::move(timer));
}

// Runs at each enable, so the object pops again every time it is shown; OutBack carries it
// slightly past full size before it settles.
void EnableScaler::OnEnable() {
    transform().SetLocalScale(glm::vec3(0.9f));
    TweenOptions pop;
    pop.ease = Ease::OutBack;
    Tween::Scale(transform(), 1.0f, 0.5f, pop);
}

void AlwaysPerpendicular::OnStart() {
    // Stored once, because OnLateFrame writes the position and would change the local value it
    // depends on.
    locPos = transform().localPosition();
}

void AlwaysPerpendicular::OnLateFrame() {
    Transform* parent = transform().parent();
    if (!parent) return;
    transform().SetRotation(hud_links::CameraArmRotation());
    // The offset is scaled with the parent but not rotated, so the label keeps its side when the
    // parent turns: an offset of 2 up under a scale of 1.5 stays 3 above it.
    transform().SetPosition(parent->position() + locPos * parent->lossyScale());
}

}  // namespace tf
