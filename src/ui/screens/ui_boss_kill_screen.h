#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>

namespace tf {

class CanvasGroup;
class RectTransform;
class Text;
class UIButton;
class UiImage;

/// A contract's card: its number, its money reward and the target's portrait, which can be crossed
/// out while the reward is counted into the balance.
class UIMainMenuConnections : public Component {
public:
    static void Describe(Type<UIMainMenuConnections>& type);

    static constexpr int kPayments = 5;

    Ref<Text> killTarget;
    Ref<Text> contractsText;
    Ref<Text> moneyAmount;
    Ref<Text> moneyText;
    Ref<UiImage> bossIcon;
    Ref<UIButton> play;
    Ref<UiImage> cross;
    Ref<UiImage> moneySign;
    glm::vec2 scaleNew{1.3f, 1.3f};
    glm::vec2 posNew{0, 0};
    float delayMoneyOnFinish = 0.8f;  // seconds

    void Init(bool currentContract, bool hasPlay);
    void Finish();

    int reward() const { return amount; }
    /// The money the `i`th of the five payments adds: equal fifths, the last one with what is left.
    static int Payment(int amount, int i);

private:
    Routine PayRoutine();

    int amount = 0;
};

/// The tutorial-end screen: the agent's figure, a title and a description spring in one after
/// another, then the button that pays the tutorial's reward and moves on.
class UIBossKillScreen : public Component {
public:
    static void Describe(Type<UIBossKillScreen>& type);

    static constexpr int kTutorReward = 100;

    bool tutorScreen = false;
    Ref<UIButton> tutorNextBtn;
    Ref<UiImage> shade;
    Ref<UiImage> ninjaImage;
    Ref<UiImage> targetImg;
    Ref<RectTransform> rewardTransform;
    Ref<UIMainMenuConnections> wholeWindow;
    Ref<UiImage> tutorImg;
    Ref<Text> tutorDesc;
    Ref<CanvasGroup> windowCanvas;
    Ref<UIButton> playButton;

    void AppearTutor();
    void Appear();
    void Next();
    void Continue();
    void WindowsChange();

private:
    Routine AppearRoutine();

    Ref<UiImage> textUp;
    Ref<UIMainMenuConnections> wholeWindowOld;
};

}  // namespace tf
