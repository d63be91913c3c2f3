#pragma once

#include "engine/core/color.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace tf {

class CanvasGroup;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
class UIButton;
class UICurrencyAdder2D;
class UICurrencyNode2;
class UiImage;
class UiSprite;

/// One stud of the location bar: empty, completed, or ticking over to completed.
class UILocationBarNode : public Component {
public:
    static void Describe(Type<UILocationBarNode>& type);

    enum class State { Empty = 0, Completed = 1, ToComplete = 2 };

    Ref<UiImage> backImage;
    Ref<UiImage> tickImage;
    Ref<UiSprite> backEmpty;
    Ref<UiSprite> backCompleted;

    /// Grows the stud and its tick by `scale` (fewer contracts get bigger studs).
    void SetScale(float scale);
    /// Throws std::out_of_range for a value outside the enumeration.
    void SetState(State state);
    /// World x and y of the stud.
    glm::vec2 GetAnchoredPosition() const;
};

/// The row of one location's contracts between the pictures of this location and the next.
class UILocationBar : public Component {
public:
    static void Describe(Type<UILocationBar>& type);

    Ref<SceneObject> locationBarNode;  // the stud template
    Ref<UiImage> leftLocImage;
    Ref<UiImage> rightLocImage;

    void Clear();
    void Init(Sprite* leftLocation, Sprite* rightLocation, int filledAmount, int fullAmount);
    /// Ticks the next stud.
    void FillNext();
    glm::vec2 GetNextBarNodePos() const;
    glm::vec2 GetNextLocationPos() const;
    UiSprite* GetNextLocationSprite() const;
    void FadeNextLocation(float time);

    const std::vector<Ref<UILocationBarNode>>& Nodes() const { return nodes; }
    int LastFull() const { return lastFull; }

private:
    std::vector<Ref<UILocationBarNode>> nodes;
    int lastFull = -1;  // index of the last completed stud
};

/// One contract on the contract-completed screen: its number, target, reward and location.
class UIKillTargetCard : public Component {
public:
    static void Describe(Type<UIKillTargetCard>& type);

    static constexpr int kCountdownSteps = 5;

    Color darkenBase{0.45f, 0.47f, 0.55f, 1};
    Ref<RectTransform> baseTransform;    // moves and scales
    Ref<RectTransform> headerTransform;  // marks the next target
    Ref<Text> contractText;
    Ref<Text> moneyText;
    Ref<UiImage> locationImage;
    Ref<UiImage> fullSizeBossImage;
    Ref<UiImage> fakeCard;
    Ref<UiImage> moneyImage;
    Ref<UiImage> crossImage;
    Ref<UiImage> baseImage;
    Ref<CanvasGroup> canvasGroup;
    Ref<Text> bossNameText;

    RectTransform& BaseTransform() const;
    int MoneyAmount() const { return moneyAmount; }

    void Build(int contractNumber, std::string bossName, int moneyAmount, Sprite* locationIcon, Sprite* fullSizeBoss);
    void ShowHeader(bool show);
    void Materialize(float shiftUp, float time);
    void ShowCross(float time);
    void ReduceMoney(float timeToReduce);
    void GiveMeMoney(float timeToReduce);
    void FlyInBar(glm::vec2 pos, glm::vec2 targetScale, float flightTime);
    void ChangeBaseColor(bool darken, float time);
    /// Leaves only the plain card face, as it sits in the bar.
    void Simplify();
    glm::vec3 GetMoneyIconPos() const;

protected:
    void OnCreate() override;

private:
    Routine CountDownRoutine(float timeToReduce);

    std::vector<Ref<RectTransform>> allSweetThings;  // what the plain face leaves out
    int moneyAmount = 0;
};

/// The screen after a contract's boss: the location's remaining contracts as cards, the finished one
/// crossed out and paid, flown into the location bar; after a location's last contract, the next
/// location unlocks and its contracts are shown. Its go button loads the next level.
class UINewBossKillScreen : public Component {
public:
    static void Describe(Type<UINewBossKillScreen>& type);

    glm::vec2 cardsShift{310, 0};  // the cards' spacing, per card
    Ref<UiImage> shadeImage;
    Ref<UiImage> ninjaImage;
    Ref<UiImage> targetImg;
    Ref<UILocationBar> locationProgressBar;
    Ref<SceneObject> card;  // the card template
    Ref<RectTransform> cardCenter;
    Ref<UIButton> goButton;
    Ref<UICurrencyAdder2D> currencyAdder;
    Ref<UICurrencyNode2> currencyNode;
    Ref<Text> locationUnlocked;
    Ref<UiImage> rays;
    Ref<UiImage> newLocation;

    /// `nextStage` false after the boss reward, true once the next location's contracts are loaded.
    void Appear(bool nextStage);
    /// The go button: on to the next level.
    void Continue();

    const std::vector<Ref<UIKillTargetCard>>& Cards() const { return cardsInitialized; }
    bool NeedsRefill() const { return needsRefill; }

private:
    void SetToDefault();
    void Init();
    Routine AppearRoutine(bool nextStage);
    Routine LocationUnlockRoutine();
    void ShowGoButton();
    RectTransform* Panel() const;

    std::vector<Ref<UIKillTargetCard>> cardsInitialized;
    bool needsRefill = false;
    float shadeAlpha = -1;  // the shade's alpha as laid out, taken on the first appearance
};

}  // namespace tf
