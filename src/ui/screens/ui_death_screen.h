#pragma once

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

namespace tf {

class CanvasGroup;
class RectTransform;
class Text;
class UIButton;
class UILevelProgessNode;
class UiImage;

/// The popup that a start-again on a later level opens: one more chance to watch an advertisement,
/// or the loss of the pack's progress, shown by the cleared levels popping away.
class UILastChancePopup : public Component {
public:
    static void Describe(Type<UILastChancePopup>& type);

    Event<> EventReviveButton;
    Event<> EventLoseProgressButton;
    Ref<UILevelProgessNode> levelProgessNode;
    Ref<UIButton> reviveButton;
    Ref<UIButton> loseProgressButton;
    Ref<CanvasGroup> canvasGroup;
    Color blinkingColor{1, 0.8f, 0.24f, 1};
    Color passedColor{0.91f, 0.27f, 0.24f, 1};
    Color loseProgressColor{0.55f, 0.55f, 0.6f, 1};
    Ref<RectTransform> animationDummy;
    Ref<UiImage> arrow;
    Ref<RectTransform> lineStartRT;
    Ref<RectTransform> lineRT;

    void Appear();
    void MakeAllTheButtonsNonInteractable();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine AppearRoutine();
    Routine LoseProgressRoutine();
    void OnLoseProgressPressed();
    void OnRevivePressed();

    SubscriptionId reviveClick{}, loseClick{};
};

/// The level-failed screen: it comes up in stages, shows the pack's cleared levels blinking red and
/// offers a revive through a rewarded advertisement or a fresh start.
class UIDeathScreen : public Component {
public:
    static void Describe(Type<UIDeathScreen>& type);

    Ref<UiImage> failedImage;
    Ref<UiImage> shade;
    Ref<UiImage> failedImg;
    Ref<Text> startagainText;
    Ref<RectTransform> brutalRT;
    Ref<RectTransform> btnRT;
    Ref<UILevelProgessNode> levelProgessBar;
    Ref<UILastChancePopup> lastChanceObject;
    Color blinkingColor{1, 0.8f, 0.24f, 1};
    Color passedColor{0.91f, 0.27f, 0.24f, 1};
    Ref<UIButton> continueButton;
    Ref<UIButton> startAgainButton;

    void Appear();
    /// Continue: a rewarded advertisement, then the same level again.
    void OnRevive();
    /// Start again: the pack's first level, through the last-chance popup after the first level.
    void OnLoseProgress();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine AppearRoutine();
    void RestartContract();
    bool AdReady() const;

    float shadeAlpha = -1;  // the shade's alpha as designed, taken on the first appearance
    SubscriptionId popupRevive{}, popupLose{};
};

}  // namespace tf
