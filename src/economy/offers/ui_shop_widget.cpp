/*
 * Fills a row of cards from an offer, animates them in and hands each taken item to listeners with
 * a flying copy of its card. Build comes first, since Appear opens only cards that hold an item. A
 * press goes through OnCardClicked, which empties the card, invokes OnItemAquired and ends in
 * CardChoosen, where HasRewarded decides whether the other cards stay on offer. The remote price
 * mode decides when cards ask for an advertisement.
 */
#include "economy/offers/ui_shop_widget.h"

#include "economy/currency/ui_currency_node2.h"
#include "economy/offers/shop_pool.h"
#include "economy/offers/ui_proposal_card.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "flow/services/remote_config_initter.h"
#include "flow/services/tess_wrapper.h"
#include "ui/hud/ui_sound.h"

#include <stdexcept>

namespace tf {
namespace {

constexpr float kCardsInteractableAfter = 1;
constexpr float kPulseAfter = 1.8f;
constexpr float kPulsePeriod = 3.5f;
constexpr int kStandardMode = 0;
constexpr int kAdsOnlyMode = 1;
constexpr int kAdsOnlyExceptFirstMode = 2;
constexpr int kMoneyOnlyMode = 3;

}  // namespace

void UIShopWidget::Describe(Type<UIShopWidget>& type) {
    type.Field("cards", &UIShopWidget::cards).Required();
    type.Field("scaleGroup", &UIShopWidget::scaleGroup);
    type.Field("currencyNode", &UIShopWidget::currencyNode);
}

void UIShopWidget::OnCreate() {
    if (!currencyNode) currencyNode = Ref<UICurrencyNode2>(Search::FindObjectOfType<UICurrencyNode2>(true));
}

void UIShopWidget::Build(const ShopPool& pool, bool isRewarded, bool isForMoney) {
    *cardChosen = false;
    rewardedEventSended = false;
    // In mode 0 the cards start without the advertisement price, whatever the caller asks.
    const bool rewarded = RemoteConfigInitter::shopPriceMode() != kStandardMode && isRewarded;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        UIProposalCardShop& card = *cards[i];
        // A card past the end of the offer gets no item: with two items and three cards the third
        // stays empty, and OnCardClicked ignores it.
        card.Build(i < pool.items.size() ? pool.items[i] : nullptr, false, true, currencyNode.get());
        card.SetRewarded(0, rewarded);
        if (isForMoney) card.SetMoneyOnly();
        card.OnCardClicked.Add(this, &UIShopWidget::OnCardClicked);
    }
}

void UIShopWidget::Appear() {
    PlayUiSound(AudioPack::AudioPlace::UI_Popup_Apear);
    if (RectTransform* group = scaleGroup.get()) {
        group->SetLocalScale(glm::vec3(0.6f, 0.6f, 1));
        TweenOptions back;
        back.ease = Ease::OutBack;
        Tween::Scale(*group, glm::vec3(1), 0.3f, back);
    }
    for (std::size_t i = 0; i < cards.size(); ++i) cards[i]->Appear(0.3f + 0.15f * static_cast<float>(i));
    SingletonTimer::AddTimer(kCardsInteractableAfter, Callback(*this, [this] {
                                 // Only the cards still to be taken: one already taken stays shut.
                                 for (const Ref<UIProposalCardShop>& card : cards)
                                     if (card->Item()) card->SetInteractable(true);
                             }));
    // The handle is kept so that CardChoosen can cancel the pulse: cards open after 1 second, so a
    // quick press can come before these 1.8 seconds are up.
    autoscaleTimer = SingletonTimer::AddTimer(kPulseAfter, Callback(*this, [this] {
                                                  const float x = 2.0f / static_cast<float>(cards.size());
                                                  for (std::size_t i = 0; i < cards.size(); ++i) {
                                                      // For three cards x is 0.67, giving offsets of 0.67,
                                                      // 0 and 1.33: the middle card has the smallest, then
                                                      // the left, then the right.
                                                      const float offset = i == 0 ? x : i == 1 ? 0 : 2 * x;
                                                      cards[i]->SetupCardAutoscale(offset, kPulsePeriod);
                                                  }
                                              }));
}

void UIShopWidget::OnCardClicked(UIProposalCardShop* card, bool ad) {
    PlayerItem* item = card->Item();
    if (!item) return;
    SceneObject* grand = card->object().parentObject() ? card->object().parentObject()->parentObject() : nullptr;
    // Copied before the card is emptied below, so the copy still looks like the taken item. It
    // hangs from the card's grandparent, outside the direct parent that lays the card out.
    SceneObject& copy = SceneObject::Instantiate(card->object(), card->transform().position(),
                                                 card->transform().rotation(), grand ? &grand->transform() : nullptr);
    if (LayoutElement* layout = copy.Get<LayoutElement>()) SceneObject::Destroy(*layout);
    auto* copyRect = dynamic_cast<RectTransform*>(&copy.transform());
    if (copyRect && card->Rect()) copyRect->SetSizeDelta(card->Rect()->sizeDelta());
    auto* flying = copy.Get<UIProposalCardShop>();
    // The copy only flies: it takes no presses.
    if (flying) flying->SetInteractable(false);
    if (flying && flying->moneyButton) flying->moneyButton->SetInteractable(false);
    card->Build(nullptr, false, true, currencyNode.get());
    // The item was read at the top because the card no longer holds it here. Listeners get a null
    // card if the copy has no UIProposalCardShop.
    OnItemAquired.Invoke(item, flying, ad);
    CardChoosen();
}

// With HasRewarded the remaining cards can still be taken, for an advertisement unless the mode is
// 3; without it one taken card shuts the whole row.
void UIShopWidget::CardChoosen() {
    PlayUiSound(AudioPack::AudioPlace::UI_Equip_Select);
    if (autoscaleTimer) autoscaleTimer->enabled = false;
    if (HasRewarded) {
        // Tracked once per Build, however many cards are taken.
        if (!rewardedEventSended) {
            TessWrapper::TrackRewardOffer("ad_rewarded_claim_shop");
            rewardedEventSended = true;
        }
        if (RemoteConfigInitter::shopPriceMode() != kMoneyOnlyMode)
            for (std::size_t i = 0; i < cards.size(); ++i)
                cards[i]->SetRewarded(static_cast<int>(i), cards[i]->Item() != nullptr);
    } else {
        for (const Ref<UIProposalCardShop>& card : cards) card->SetInteractable(false);
        for (const Ref<UIProposalCardShop>& card : cards)
            if (card->moneyButton) card->moneyButton->SetInteractable(false);
    }
}

// Mode 1 asks for advertisements from the start, modes 0 and 2 only after the first show, mode 3
// never. Any other value throws.
void UIShopWidget::UpdateCardsRewardedState(bool firstShow) {
    switch (RemoteConfigInitter::shopPriceMode()) {
        case kStandardMode:
        case kAdsOnlyExceptFirstMode:
            SetupCardsRewarded(!firstShow);
            break;
        case kAdsOnlyMode:
            SetupCardsRewarded(true);
            break;
        case kMoneyOnlyMode:
            SetupCardsRewarded(false);
            break;
        default:
            throw std::out_of_range("unknown shop price mode");
    }
}

void UIShopWidget::SetupCardsRewarded(bool flag) {
    for (std::size_t i = 0; i < cards.size(); ++i)
        cards[i]->SetRewarded(static_cast<int>(i), flag && cards[i]->Item() != nullptr);
}

}  // namespace tf
