/*
 * Runs the overlays around a fight: a closing circular mask, a guide that stops time, a health bar
 * and a name label. The guide counts game time after PlayGuid, then places its marker over an
 * enemy, freezes the time scale and hands the marker to CircleGuidance, whose hole shrinks on
 * unscaled time. A tap accepted after the lock calls StopGuid, which sets time running again. The
 * bar and the label work on their own, the bar fed through SetHealth and both taking boss details
 * from LevelManager.
 */
#include "ui/screens/boss_overlays.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/level_pack.h"
#include "ui/hud/hud_links.h"

#include <algorithm>

namespace tf {
namespace {

const char* const kGuideCanvas = "UICanvasStaticLower";
const char* const kGuideEnemy = "Enemy (6)";
constexpr float kTapLock = 1;  // seconds of real time before a tap dismisses the guide

}  // namespace

void CircleGuidance::Describe(Type<CircleGuidance>& type) {
    type.Field("hole", &CircleGuidance::hole);
    type.Field("_shrinkTime", &CircleGuidance::_shrinkTime);
}

// Takes x and y as a screen point and drops z, so it suits positions whose world units are already
// screen pixels.
glm::vec2 CircleGuidance::WorldToCanvasPos(const Canvas& canvas, glm::vec3 world) {
    glm::vec2 local(0);
    rect_utility::ScreenPointToLocalPointInRectangle(canvas.rectTransform(), {world.x, world.y}, canvas.eventCamera(),
                                                     local);
    return local;
}

void CircleGuidance::SetSlider(float value) {
    slider_ = value;
    if (UiImage* mask = object().Get<UiImage>(); mask && mask->material) mask->material->SetFloat("_Slider", value);
    if (RectTransform* h = hole.get()) h->SetSizeDelta(glm::vec2(2 * value));
}

// Works out the closing circle in canvas units, then leaves the shrinking to ShrinkRoutine when
// `pauseGame` is set and to OnFrame otherwise. Without a target or a canvas it returns before
// touching the mask.
void CircleGuidance::SetTarget(Ref<RectTransform> target, bool pauseGame, float timer) {
    Target = std::move(target);
    isPauseGame = pauseGame;
    _shrinkTime = timer;
    SceneObject* canvasObject = Search::Find(kGuideCanvas);
    Canvas* canvas = canvasObject ? canvasObject->Get<Canvas>() : nullptr;
    if (!canvas) canvas = object().GetInParent<Canvas>();
    canvas_ = Ref<Canvas>(canvas);
    if (!Target || !canvas) return;
    const auto corners = Target->worldCorners();
    // Half the diagonal, so the final circle passes through the target's corners: a 60 by 80
    // rectangle gives a radius of 50.
    _radius = glm::distance(WorldToCanvasPos(*canvas, corners[0]), WorldToCanvasPos(*canvas, corners[2])) / 2;
    const glm::vec3 mid{corners[0].x + (corners[3].x - corners[0].x) / 2,
                        corners[0].y + (corners[1].y - corners[0].y) / 2, 0};
    const glm::vec2 centre = WorldToCanvasPos(*canvas, mid);
    _center = {centre, 0, 0};
    if (UiImage* mask = object().Get<UiImage>(); mask && mask->material) mask->material->SetVector("_Center", _center);
    if (RectTransform* h = hole.get()) h->SetPosition(canvas->rectTransform().localToWorld() * glm::vec4(centre, 0, 1));
    // The opening radius reaches the farthest canvas corner, so the hole starts by uncovering the
    // whole canvas; for a target centred on an 800 by 600 canvas that is at least 500.
    for (const glm::vec3& corner : canvas->rectTransform().worldCorners())
        _currentRadius = std::max(_currentRadius, glm::distance(centre, WorldToCanvasPos(*canvas, corner)));
    SetSlider(_currentRadius);
    // Stops an earlier shrink, so that two routines do not write the slider in turn.
    if (mShink) StopRoutine(mShink);
    mShink = {};
    if (isPauseGame) mShink = StartRoutine(ShrinkRoutine());
}

void CircleGuidance::ClearTaget() {
    Target = {};
}

// Interpolates linearly from the opening radius: going from 500 to 100 over 1 s, the hole stands
// at 400 after 0.25 s. Unscaled time is needed because the guide sets the time scale to 0, where a
// scaled clock would stand still.
Routine CircleGuidance::ShrinkRoutine() {
    const float length = _currentRadius - _radius;
    float i = 0;
    while (i < _shrinkTime) {
        SetSlider(_currentRadius - length * std::min(i / _shrinkTime, 1.0f));
        co_await NextFrame{};
        i += Time::unscaledDeltaTime();
    }
    // The last pass of the loop may fall short of the end, so the exact radius is set here; a
    // `_shrinkTime` of zero skips the loop and lands here at once.
    SetSlider(_radius);
}

void CircleGuidance::OnFrame() {
    if (isPauseGame || !Target) return;
    const float next = SmoothDamp(_currentRadius, _radius, _shrinkVelocity, _shrinkTime, Time::deltaTime());
    if (next != _currentRadius) {
        _currentRadius = next;
        SetSlider(next);
    }
}

void GuidFightScreen::Describe(Type<GuidFightScreen>& type) {
    type.Field("tips", &GuidFightScreen::tips).Required();
    type.Field("maskGuidance", &GuidFightScreen::maskGuidance).Required();
    type.Field("target", &GuidFightScreen::target).Required();
    type.Field("offsetPos", &GuidFightScreen::offsetPos);
    type.Field("playTimeCount", &GuidFightScreen::playTimeCount);
    type.Action("StopGuid", &GuidFightScreen::StopGuid);
}

void GuidFightScreen::OnCreate() {
    isCanClick = false;
    if (!maskGuidance) return;
    if (Button* button = maskGuidance->object().Get<Button>()) {
        button->clicked.Clear();
        button->onClick = {};
        button->clicked.Add(*this, [this] {
            if (isCanClick) StopGuid();
        });
    }
}

void GuidFightScreen::PlayGuid() {
    object().SetActive(true);
    isPlay = true;
}

void GuidFightScreen::OnFrame() {
    if (isPlay) {
        timerCount += Time::deltaTime();
        if (timerCount >= playTimeCount) {
            StartGuide();
            isPlay = false;
        }
    }
    // Measured in real time, because StartGuide has stopped the scaled clock by now.
    if (isClickTimeStart && Time::realtimeSinceStartup() - timeClick >= kTapLock) {
        isCanClick = true;
        isClickTimeStart = false;
    }
}

void GuidFightScreen::StartGuide() {
    timeClick = Time::realtimeSinceStartup();
    isClickTimeStart = true;
    if (tips) {
        TweenOptions unscaled;
        unscaled.unscaled = true;
        Tween::Scale(*tips, 1.0f, 1, unscaled);
    }
    // The marker must be in place before SetTarget below, which reads its corners once. If the
    // enemy or the camera is not found, it keeps its position.
    if (RectTransform* marker = target.get()) {
        SceneObject* enemy = Search::Find(kGuideEnemy);
        const Camera* camera = Camera::main();
        if (enemy && camera) {
            const glm::vec3 screen = camera->WorldToScreenPoint(enemy->transform().position());
            marker->SetPosition({screen.x + offsetPos.x, screen.y + offsetPos.y, 0});
        }
        if (Transform* parent = marker->parent()) parent->object().SetActive(true);
    }
    Time::SetTimeScale(0);
    if (maskGuidance) maskGuidance->SetTarget(target, true, 1);
    Application::Get().prefs().SetInt(FIRST_ENEMY_DIED, 1);
}

void GuidFightScreen::StopGuid() {
    Time::SetTimeScale(1);
    object().SetActive(false);
}

void UIBossHPBar::Describe(Type<UIBossHPBar>& type) {
    type.Field("lerpSpeed", &UIBossHPBar::lerpSpeed);
    type.Field("barImage", &UIBossHPBar::barImage).Required();
    type.Field("fadeImage", &UIBossHPBar::fadeImage).Required();
    type.Field("bossImage", &UIBossHPBar::bossImage);
}

void UIBossHPBar::OnStart() {
    Ref<LevelManager> levels = LevelManager::instance();
    if (!levels || !bossImage) return;
    // A pack without a portrait keeps the picture the bar was drawn with.
    if (UiSprite* face = hud_links::UiPicture(levels->GetPack().bossAvatar.get()))
        bossImage->sprite = Ref<UiSprite>(face);
}

void UIBossHPBar::OnFrame() {
    // With the default 0.2, a bar dropping from 1 to 0.5 takes the trailing fill to 0.9, then
    // 0.82, then 0.756 over three frames.
    if (barImage && fadeImage) fadeImage->fillAmount = glm::mix(fadeImage->fillAmount, barImage->fillAmount, lerpSpeed);
}

void UIBossHPBar::SetHealth(float current, float max, bool damage) {
    // A maximum of zero or less empties the bar instead of dividing by it.
    if (barImage) barImage->fillAmount = max > 0 ? current / max : 0;
    if (!damage) return;
    Transform& t = transform();
    TweenOptions grow;
    grow.ease = Ease::InCubic;
    TweenOptions settle;
    settle.ease = Ease::OutQuart;
    // The swell takes 0.1 s, then the shake runs alongside the 0.4 s settling, half a second in
    // all.
    damageSequence = Tween::Sequence(*this)
                         .Append(Tween::Scale(t, 1.2f, 0.1f, grow))
                         .Append(Tween::Scale(t, 1.0f, 0.4f, settle))
                         .Join(Tween::ShakePosition(t, glm::vec3(20), 0.4f, 10, 90, true, settle));
}

void UIBossFightLabel::Describe(Type<UIBossFightLabel>& type) {
    type.Field("text", &UIBossFightLabel::text).Required();
    type.Action("Fade", &UIBossFightLabel::Fade);
}

void UIBossFightLabel::OnStart() {
    Ref<LevelManager> levels = LevelManager::instance();
    if (levels && text) text->text = LevelManager::GetBossName(levels->currentPack);
}

// The object is activated and set to scale zero before the tween, so the name grows from nothing;
// `onComplete` runs after the 0.5 s spring and may be empty.
void UIBossFightLabel::Appear(std::function<void()> onComplete) {
    object().SetActive(true);
    transform().SetLocalScale(glm::vec3(0));
    TweenOptions spring;
    spring.ease = Ease::OutElastic;
    spring.amplitude = 1.5f;
    spring.period = 0.3f;
    TweenSequence sequence = Tween::Sequence(*this).Append(Tween::Scale(transform(), 1.0f, 0.5f, spring));
    if (onComplete) sequence.AppendCallback(std::move(onComplete));
}

void UIBossFightLabel::Fade() {
    TweenOptions spring;
    spring.ease = Ease::InElastic;
    spring.amplitude = 1.5f;
    spring.period = 0.3f;
    Tween::Scale(transform(), 0.0f, 0.5f, spring).OnComplete(*this, [this] { object().SetActive(false); });
}

}  // namespace tf
