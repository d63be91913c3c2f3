#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>

namespace tf {

class Canvas;
class RectTransform;
class Text;
class UiImage;

/// A dark full-screen mask with a round hole that closes onto a target rectangle. The hole's centre
/// and radius go to the mask image's material ("_Center", "_Slider") and place the `hole` picture,
/// a round window with black all round it.
class CircleGuidance : public Component {
public:
    static void Describe(Type<CircleGuidance>& type);

    Ref<RectTransform> hole;  // the round window, sized to the hole
    float _shrinkTime = 0.5f;

    void SetTarget(Ref<RectTransform> target, bool pauseGame, float timer);
    void ClearTaget();
    static glm::vec2 WorldToCanvasPos(const Canvas& canvas, glm::vec3 world);

    float radius() const { return _radius; }
    float shownRadius() const { return slider_; }

protected:
    void OnFrame() override;

private:
    void SetSlider(float value);
    Routine ShrinkRoutine();

    Ref<RectTransform> Target;
    glm::vec4 _center{0};
    float _radius = 0;
    float _currentRadius = 0;
    float slider_ = 0;
    RoutineHandle mShink;
    bool isPauseGame = false;
    float _shrinkVelocity = 0;
    Ref<Canvas> canvas_;
};

/// The first-fight guide: once in the whole game, half a second after the tutorial's first enemy
/// dies, time stops and a mask closes onto a chosen enemy with a tip; a tap (after a second) goes on.
class GuidFightScreen : public Component {
public:
    static void Describe(Type<GuidFightScreen>& type);

    static constexpr const char* FIRST_ENEMY_DIED = "firstEnemyDied";

    Ref<RectTransform> tips;
    Ref<CircleGuidance> maskGuidance;
    Ref<RectTransform> target;
    glm::vec2 offsetPos{0, 30};
    float playTimeCount = 0.5f;  // game seconds from the kill to the guide

    void PlayGuid();
    void StopGuid();

    bool canClick() const { return isCanClick; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void StartGuide();

    bool isPlay = false;
    float timerCount = 0;
    double timeClick = 0;
    bool isCanClick = false;
    bool isClickTimeStart = false;
};

/// The boss's health bar, with a trailing fill and a jolt at every hit.
class UIBossHPBar : public Component {
public:
    static void Describe(Type<UIBossHPBar>& type);

    float lerpSpeed = 0.2f;  // share of the gap the trailing fill closes each frame
    Ref<UiImage> barImage;
    Ref<UiImage> fadeImage;
    Ref<UiImage> bossImage;

    void SetHealth(float current, float max, bool damage);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    TweenSequence damageSequence;
};

/// The boss's name during the fight intro.
class UIBossFightLabel : public Component {
public:
    static void Describe(Type<UIBossFightLabel>& type);

    Ref<Text> text;

    void Appear(std::function<void()> onComplete = {});
    void Fade();

protected:
    void OnStart() override;
};

}  // namespace tf
