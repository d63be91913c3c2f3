/*
 * Declares the priced reward card and its two kinds. The base holds the price, the currency node
 * and the bought flag, and settles the payment. A kind supplies Build, which has to come first
 * because it fills those fields, UnlockVirtual for the effect of a purchase, and OnScreenEnd for
 * the report on leaving.
 */
#pragma once

#include "economy/offers/ui_proposal_card.h"
#include "flow/services/tess_wrapper.h"

#include <string>

namespace tf {

class ItemsCollection;
class PlayerItem;
class Text;
class UICurrencyNode2;

/// A boss reward card with a price in soft currency: bought once, then marked as unlocked.
class UIProposalCardReward : public UIProposalCardItem {
public:
    static void Describe(Type<UIProposalCardReward>& type);

    Ref<Text> priceText;
    Ref<Text> unlockedText;  // shown once bought
    Ref<SceneObject> animationComingSoon;
    // Added to the position of the flying no-money message; by default it lifts the message 160
    // units along y.
    glm::vec3 soonShift{0, 160, 0};

    bool CanBuyItem() const;
    void Appear();
    void OnClick();
    bool ItemBrought() const { return itemBrought; }
    int Price() const { return price; }

    // Runs from Unlock once the price is taken and itemBrought is set; a call from elsewhere would
    // give the effect without the payment.
    virtual void UnlockVirtual() = 0;
    virtual void OnScreenEnd() = 0;

protected:
    UIProposalCardReward() = default;

    void BuildReward(PlayerItem* item, UICurrencyNode2* node, ItemsCollection* collection, int price,
                     std::string rewardIndexPref);
    void OnFrame() override;

    Ref<UICurrencyNode2> currencyNode;
    Ref<ItemsCollection> itemCollection;
    int price = 0;
    // Key of a stored count that goes up by one with each purchase.
    std::string rewardIndexPref;
    bool itemBrought = false;
    // Affordability at the last check, kept so that OnFrame sets up the scaling again only when it
    // changes.
    bool canBuyBefore = false;

private:
    void Unlock();
    void SetFlyingMessage(glm::vec3 position, const std::string& message);
};

/// A reward card that unlocks a catalogue item.
class UIProposalCardRewardUnlock : public UIProposalCardReward {
public:
    static void Describe(Type<UIProposalCardRewardUnlock>& type);

    void Build(PlayerItem* item, UICurrencyNode2* node, ItemsCollection* collection, int price,
               std::string rewardIndexPref, std::string lastBroughtItemPref);
    void UnlockVirtual() override;
    void OnScreenEnd() override;

private:
    void ConstructMessage(const std::string& itemid, TessSourceType source, bool loss);

    std::string lastBroughtItemPref;
};

/// A reward card that raises a weapon's ammunition level by one.
class UIProposalCardRewardUpgrade : public UIProposalCardReward {
public:
    static void Describe(Type<UIProposalCardRewardUpgrade>& type);

    Ref<Text> ammoUpgradeLabel;
    Ref<Text> ammoTwoNumbers;
    Ref<Text> ammoUpgradeLabelTwoNumbers;
    Ref<UiSprite> cardImageOverride;

    void Build(PlayerItem* item, UICurrencyNode2* node, ItemsCollection* collection, int price,
               std::string rewardIndexPref);
    void UnlockVirtual() override;
    void OnScreenEnd() override;

private:
    void ConstructMessage(const std::string& itemid, TessSourceType source, bool loss);
    Text* CapacityText() const;

    bool twoNumbers = false;
};

}  // namespace tf
