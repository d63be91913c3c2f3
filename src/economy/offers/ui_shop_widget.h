#pragma once

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"
#include "framework/timers/singleton_timer.h"

#include <vector>

namespace tf {

class PlayerItem;
class RectTransform;
class ShopPool;
class UICurrencyNode2;
class UIProposalCardShop;

/// The row of offer cards on an offer screen: builds them from an offer, brings them in, and turns
/// a taken card into a flying copy of itself.
class UIShopWidget : public Component {
public:
    static void Describe(Type<UIShopWidget>& type);

    /// An item of the cards now shown has already been taken; cleared whenever the cards are built.
    static inline PerRun<bool> cardChosen;

    /// An item was taken: the item, the flying copy of its card, and whether an advertisement paid.
    Event<PlayerItem*, UIProposalCardShop*, bool> OnItemAquired;

    std::vector<Ref<UIProposalCardShop>> cards;  // left to right
    Ref<RectTransform> scaleGroup;
    bool HasRewarded = false;
    Ref<UICurrencyNode2> currencyNode;

    void Build(const ShopPool& pool, bool isRewarded, bool isForMoney);
    void Appear();
    void CardChoosen();
    void UpdateCardsRewardedState(bool firstShow);
    void OnClose() {}

protected:
    void OnCreate() override;

private:
    void OnCardClicked(UIProposalCardShop* card, bool ad);
    void SetupCardsRewarded(bool flag);

    SingletonTimer::Handle autoscaleTimer;
    bool rewardedEventSended = false;
};

}  // namespace tf
