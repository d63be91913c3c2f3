#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <string>

namespace tf {

class RectTransform;
class Text;
class UiImage;
class UiSprite;

/// A widget that can be hidden and shown as a whole.
class UINode : public Component {
public:
    virtual void Fade() = 0;
    virtual void Appear() = 0;
};

/// The soft-currency balance and the widget that shows it. The balance lives in the preference
/// store under `prefName` and every earning and purchase of the game goes through this widget: the
/// stored value changes at once, while the number on screen catches up with an animation or with
/// the coins that fly into it.
class UICurrencyNode2 : public UINode {
public:
    static void Describe(Type<UICurrencyNode2>& type);

    enum class AppearTiming { Always = 0, WhenNonZero = 1, Autohide = 2 };
    enum class Visual { Singular = 0, Counter = 1 };

    Ref<RectTransform> destination;  // where coins fly to; the part that slides in and out
    Ref<UiImage> iconImg;
    Ref<Text> currencyCountText;
    std::string prefName;  // preference key of the balance; one key for every widget
    Ref<UiSprite> emptyCurrency;
    Ref<UiSprite> fullCurrency;
    float emptyAlpha = 0.5f;          // icon alpha at zero in the singular look
    float autohideTime = 3;           // seconds idle before an auto-hiding widget slides out
    bool thousandsReduction = false;  // 25678 reads 25.6K
    AppearTiming appear = AppearTiming::Always;
    Visual visual = Visual::Counter;

    /// The stored balance.
    int GetCurrency() const;
    /// Takes `count` from the balance at once and reports it as spent at `place`; the number counts
    /// down over a second. Callers check that the balance covers it first.
    void SpendCurrency(int count, std::string place);
    /// Adds to the balance and shows the new balance at once.
    void AddCurrencyInstant(int count);
    /// Adds to the balance at once; with fewer than `objectsN` coins each arriving coin adds one to
    /// the number, otherwise it counts up once the first coin lands.
    void AddCurrency(int count, int objectsN, float speedScale);
    /// Adds to the balance at once; the number follows the coins that `Flew(percent)` reports.
    void AddCurrencyReal(int count);
    /// One coin arrived.
    void Flew();
    /// One coin arrived, `percent` (0 to 1) of the way through the payment.
    void Flew(float percent);
    /// Coins set off: slides the widget in if it is hidden.
    void FlyStarts(int count);
    void Appear(bool instant);
    void Hide(bool instant);
    glm::vec3 GetDestinationPosition() const;

    void Fade() override;
    void Appear() override;

    int shownAmount() const { return amountVisual; }
    bool isShown() const { return appeared; }
    /// The text the number is drawn as, for an amount.
    std::string AmountText(int amount) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Store(long long balance);
    void TextUpdate(bool fake);
    void ScaleIcon();
    Routine TextUpdateRoutine(int from, int to, float delay, float speedScale);
    /// Once no count is running and no coin is due, the number is the stored balance.
    void SettleIfIdle();

    Ref<RectTransform> rt;
    int amountVisual = 0;
    int amountStarted = 0;
    int amountNew = 0;
    float autohideTimer = 0;
    bool appeared = false;
    bool realCollection = false;
    int coinsDue = 0;       // coins announced for one-by-one counting that have not arrived
    int countsRunning = 0;  // count routines still drawing
};

}  // namespace tf
