#pragma once

#include "economy/rewards/ui_boss_reward_screen.h"
#include "economy/rewards/ui_proposal_card_reward.h"
#include "engine/core/routine.h"

#include <functional>
#include <string>
#include <vector>

namespace tf {

class RectTransform;
class UICurrencyAdder2D;
class UIProposalCardReward;
class UIProposalCardRewardUnlock;
class UIProposalCardRewardUpgrade;
struct ItemCostData;

/// The boss reward with up to two priced cards, taken in order from the reward price table, and a
/// button that pays gold for a watched advertisement a few times.
class UIBossRewardScreenA1 : public UIBossRewardScreen {
public:
    static void Describe(Type<UIBossRewardScreenA1>& type);

    static constexpr const char* PREF_BossRewardLeftIndex = "BossRewardLeftIndex";
    static constexpr const char* PREF_BossRewardRightIndex = "BossRewardRightIndex";

    Ref<ItemsCollection> rewardItems;
    Ref<RectTransform> posLeft;
    Ref<RectTransform> posRight;
    Ref<RectTransform> posCenter;
    Ref<UIProposalCardRewardUnlock> unlockCardTemplate;
    Ref<UIProposalCardRewardUpgrade> upgradeCardTemplate;
    Ref<UICurrencyNode2> currencyNode;
    Ref<UICurrencyAdder2D> currencyAdder;
    Ref<Transform> logoTransform;
    Ref<Transform> chooseRewardLabel;
    Ref<UiImage> shade;
    Ref<CanvasGroup> contentGroup;
    Ref<Transform> watchAdButtonObject;  // the holder, scaled to show and hide the button
    float watchAdButtonShowDelay = 2;    // seconds
    float watchAdButtonShowAnimTime = 0.5f;
    Ref<UIButton> watchAdButton;
    Ref<Text> watchAdButtonText;
    Ref<UIButton> continueButton;
    Ref<Text> continueButtonText;
    float fadeFreq = 4;  // radians a second
    float fadeAmpl = 0.3f;

    void Init() override;
    void AppearVirtual() override;
    bool ShouldAppear() override;
    void Continue();
    void OnClickMoneyForAd();

    UIProposalCardReward* CardLeft() const { return cardLeft.get(); }
    UIProposalCardReward* CardRight() const { return cardRight.get(); }
    int AdMoneyAttempts() const { return adMoneyAttempts; }

    struct Choice {
        PlayerItem* leftItem = nullptr;
        PlayerItem* rightItem = nullptr;
        bool leftIsAmmo = false;
        bool rightIsAmmo = false;
        int leftPrice = 0;
        int rightPrice = 0;
    };
    /// The two cards' items and prices from the table in force.
    Choice GetItemsAndPrices() const;
    /// An "ammo" row stands for a level of the weapon of the same suffix.
    static std::string AmmoCardCheck(const std::string& id, bool& isAmmo);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void SetToDefault();
    void SetupUIRewardCards();
    void ClearCompletedAmmoUpgrades(std::vector<ItemCostData>& fullData) const;
    void UpdateAdButton();
    void AnimateShowAdButton(float duration, std::function<void()> onFinished);
    void AnimateHideAdButton(float duration, std::function<void()> onFinished);
    Routine WaitSecs(float duration, std::function<void()> onFinished);
    Routine AppearRoutine();
    UIProposalCardReward* MakeCard(PlayerItem* item, bool ammo, int price, RectTransform* at, bool left);

    Ref<UIProposalCardReward> cardLeft;
    Ref<UIProposalCardReward> cardRight;
    Ref<PlayerItem> leftItem;
    Ref<PlayerItem> rightItem;
    int priceLeft = 25;
    int priceRight = 0;
    int adMoneyAttempts = 0;
    bool adButtonLive = false;  // the gold button takes a press: shown and not waiting on an advertisement
    bool leaving = false;
    SubscriptionId adClick{};
};

}  // namespace tf
