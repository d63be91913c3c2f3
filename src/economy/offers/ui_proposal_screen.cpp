/*
 * Runs an offer from opening to closing and makes sure that what was paid for reaches the
 * inventory. The shop widget reports a taken card; the item then waits in the pending list while
 * its card flies to the player, and is applied when the flight timer fires. Money first spends a
 * moment showing its amount. An offer with an advertisement stays open behind a continue button,
 * while one without closes itself after the flight. Closing early grants whatever is still
 * pending, so every path goes through that list or empties it.
 */
#include "economy/offers/ui_proposal_screen.h"

#include "economy/currency/ui_currency_node2.h"
#include "economy/offers/offer_fx.h"
#include "economy/offers/ui_proposal_card.h"
#include "economy/offers/ui_shop_widget.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/json/json.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "flow/services/tess_wrapper.h"
#include "player/inventory/consumable_items.h"
#include "player/inventory/player_inventory.h"
#include "sdk/channel/channel_sdk.h"
#include "ui/hud/ui_fx.h"
#include "ui/hud/ui_sound.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

constexpr float kMoneyRevealTime = 0.9f;
constexpr float kContinueAfter = 1.5f;
constexpr float kContinuePulseAfter = 2;
constexpr float kCloseAfterFlight = 0.2f;

ChannelSdk* Channel() {
    return Application::Get().FindService<ChannelSdk>();
}

}  // namespace

void UIProposalScreen::Describe(Type<UIProposalScreen>& type) {
    type.Field("shopWidget", &UIProposalScreen::shopWidget).Required();
    type.Field("continueButton", &UIProposalScreen::continueButton).Required();
    type.Field("continueButtonText", &UIProposalScreen::continueButtonText);
    type.Field("playerRectTransform", &UIProposalScreen::playerRectTransform).Required();
    type.Field("fadeFreq", &UIProposalScreen::fadeFreq);
    type.Field("fadeAmpl", &UIProposalScreen::fadeAmpl);
    type.Field("canvasGroup", &UIProposalScreen::canvasGroup);
    type.Field("btn_moreGame", &UIProposalScreen::btn_moreGame);
    type.Action("OnCloseButton", &UIProposalScreen::OnCloseButton);
}

void UIProposalScreen::OnCreate() {
    if (btn_moreGame) {
        ChannelSdk* channel = Channel();
        btn_moreGame->object().SetActive(channel && channel->GetChannel() == "oppo");
    }
}

// Keeps its own copy of the offer, which the closing report reads later. The widget is built
// before the check at the end, because that check walks the widget's cards.
void UIProposalScreen::Appear(const ShopPool& offer, bool rewarded, const std::string& where, bool isForMoney) {
    place = where;
    pool = offer;
    hasRewarded = rewarded;
    itemsAquired.clear();
    closing = false;
    object().SetActive(true);
    // Close fades the group to zero, so a reopened screen has to restore it.
    if (canvasGroup) canvasGroup->alpha = 1;
    UIShopWidget& widget = *shopWidget;
    widget.Build(pool, rewarded, isForMoney);
    widget.Appear();
    widget.OnItemAquired.Add(this, &UIProposalScreen::ShopWidget_OnItemAquired);
    widget.HasRewarded = rewarded;
    continueButton->object().SetActive(false);
    if (btn_moreGame && btn_moreGame->object().activeSelf()) {
        // Cleared first so that reopening the screen does not stack a second handler.
        btn_moreGame->clicked.Clear();
        btn_moreGame->clicked.Add(*this, [] {
            if (ChannelSdk* channel = Channel()) channel->OpenMoreGame();
        });
    }
    // With nothing that can be taken the player still needs a way on.
    if (!AnyCardCanBeTaken()) ScheduleContinue();
}

// An advertisement card counts only while its placement is ready, and other cards only when the
// balance covers the price. A free card counts too, provided there is a currency node to ask.
bool UIProposalScreen::AnyCardCanBeTaken() const {
    const UICurrencyNode2* node = shopWidget->currencyNode.get();
    for (const Ref<UIProposalCardShop>& card : shopWidget->cards) {
        const PlayerItem* item = card->Item();
        if (!item) continue;
        if (card->rewardOnly && ChannelAdReady(card->adsName)) return true;
        if (!card->rewardOnly && node && node->GetCurrency() >= item->cost) return true;
    }
    return false;
}

// Money takes two timed stages, reveal then flight; other items go straight to the flight. Only
// those other items are recorded for the closing report.
void UIProposalScreen::ShopWidget_OnItemAquired(PlayerItem* item, UIProposalCardShop* card, bool ad) {
    if (auto* money = dynamic_cast<PlayerMoneyItem*>(item)) {
        money->Appear();
        if (card) card->Rebuild(item);
        const int id = ++grantCount;
        // The grant is listed before its reveal ends, so closing during those 0.9 seconds still
        // pays out.
        PendingGrant grant{id, item, {}};
        grant.timer = SingletonTimer::AddTimer(kMoneyRevealTime, Callback(*this, [this, id, item, card] {
                                                   // The reveal entry goes before ItemAquired adds one
                                                   // for the flight; with both listed, closing would
                                                   // grant the money twice.
                                                   DropPending(id);
                                                   ItemAquired(item, card);
                                               }));
        pending.push_back(grant);
    } else {
        ItemAquired(item, card);
        itemsAquired.push_back({item, ad});
    }
    PlayerInventory::SaveProposal();
}

void UIProposalScreen::ItemAquired(PlayerItem* item, UIProposalCardShop* card) {
    DefaultCardAquire(item, card);
    if (hasRewarded) ScheduleContinue();
}

void UIProposalScreen::ScheduleContinue() {
    // Several cards may be taken in one offer, but only the first request starts the timer.
    if (continueShowed) return;
    continueShowed = true;
    SingletonTimer::AddTimer(kContinueAfter, Callback(this, &UIProposalScreen::ShowContinue));
}

void UIProposalScreen::ShowContinue() {
    Button& button = *continueButton;
    button.object().SetActive(true);
    button.SetInteractable(true);
    button.transform().SetLocalScale(glm::vec3(0.6f, 0.6f, 1));
    Tween::Scale(button.transform(), glm::vec3(1), 0.3f);
    // The pulse is counted from the request: the button appears at 1.5 seconds and starts fading
    // 0.5 later, at 2.
    SingletonTimer::AddTimer(kContinuePulseAfter - kContinueAfter, Callback(*this, [this] { fade = true; }));
}

// The grant hangs on its own timer, not on the animation, so an item without a card is still
// handed over. The card's own object makes the flight and is destroyed at the end.
void UIProposalScreen::DefaultCardAquire(PlayerItem* item, UIProposalCardShop* card) {
    const int id = ++grantCount;
    PendingGrant grant{id, item, {}};
    grant.timer = SingletonTimer::AddTimer(kFlightTime, Callback(*this, [this, id, item] {
                                               DropPending(id);
                                               Grant(item);
                                               OnFlyIn();
                                           }));
    pending.push_back(grant);
    if (!card) return;
    SceneObject& copy = card->object();
    copy.transform().SetParent(&transform(), true);
    TweenOptions in;
    in.ease = Ease::InQuad;
    if (playerRectTransform) Tween::Move(copy.transform(), playerRectTransform->position(), kFlightTime, in);
    Tween::Scale(copy.transform(), glm::vec3(0), kFlightTime, in).OnComplete(copy, [&copy] {
        // Move and scale last equally long, so the move may still be live here; it is stopped
        // before its transform is destroyed.
        Tweens::Kill(copy.transform());
        SceneObject::Destroy(copy);
    });
    if (card->canvasGroup) {
        TweenOptions late;
        // The card stays opaque for 0.2 seconds and is gone by 0.35.
        late.delay = 0.2f;
        FadeTo(*card->canvasGroup, 0, 0.15f, late);
    }
}

void UIProposalScreen::TolvaneCardAquire(PlayerItem* item, UIProposalCardShop* card) {
    if (!card) return;
    SceneObject& copy = card->object();
    copy.transform().SetParent(&transform(), true);
    if (card->canvasGroup) {
        TweenOptions late;
        late.delay = 0.2f;
        FadeTo(*card->canvasGroup, 0, 0.15f, late);
    }
    TweenOptions in;
    in.ease = Ease::InQuad;
    Tween::Scale(copy.transform(), glm::vec3(0), kFlightTime, in).OnComplete(*this, [this, &copy, item] {
        SceneObject::Destroy(copy);
        Grant(item);
        OnFlyIn();
    });
}

void UIProposalScreen::Grant(PlayerItem* item) {
    if (Ref<PlayerInventory> inventory = PlayerInventory::instance()) inventory->ApplyItem(item);
}

void UIProposalScreen::DropPending(int id) {
    std::erase_if(pending, [id](const PendingGrant& grant) { return grant.id == id; });
}

void UIProposalScreen::GrantPending() {
    // Whatever was paid for is handed over before the screen goes, even mid-flight.
    std::vector<PendingGrant> due = std::move(pending);
    pending.clear();
    for (PendingGrant& grant : due) {
        // A timer left running would apply the same item again after the screen has closed.
        if (grant.timer) grant.timer->enabled = false;
        Grant(grant.item);
    }
}

void UIProposalScreen::OnFlyIn() {
    // With an advertisement in the offer the player may still take another card, so leaving is
    // left to the continue button.
    if (hasRewarded) return;
    SingletonTimer::AddTimer(kCloseAfterFlight, Callback(this, &UIProposalScreen::OnCloseButton));
}

void UIProposalScreen::OnFrame() {
    if (!fade || !continueButtonText) return;
    fadeTimer += Time::deltaTime();
    // The alpha swings around 0.7 by fadeAmpl: an amplitude of 0.3 moves it between 0.4 and 1,
    // starting at the top.
    continueButtonText->color.a = std::cos(fadeTimer * fadeFreq) * fadeAmpl + 0.7f;
}

void UIProposalScreen::OnCloseButton() {
    // One press leaves: a second one, or the self-close racing a press, does nothing.
    if (closing) return;
    closing = true;
    continueButton->SetInteractable(false);
    PlayUiSound(AudioPack::AudioPlace::UI_Button_Click);
    // Grants come before the listeners hear of the close, and the save comes last so that it
    // follows both. Hiding the screen is Close's work.
    GrantPending();
    OnClose.Invoke();
    if (Ref<PlayerInventory> inventory = PlayerInventory::instance()) inventory->Save();
}

void UIProposalScreen::Close() {
    // The report is sent before the fade, while the offer and the taken items are still those of
    // this visit.
    SendItemInfoEvent();
    if (CanvasGroup* group = canvasGroup.get())
        FadeTo(*group, 0, 0.3f).OnComplete(*this, [this] { object().SetActive(false); });
    else
        object().SetActive(false);
}

// Reports the offer by card position and the taken items by id order. A pool of A, nothing and B
// gives "A+None+B"; sorting a copy leaves the order of taking intact in itemsAquired.
std::string UIProposalScreen::ItemInfoJson() {
    std::vector<ItemAqusitionInfo> sorted = itemsAquired;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ItemAqusitionInfo& a, const ItemAqusitionInfo& b) { return a.item->id < b.item->id; });
    std::string offered;
    for (int i = 0; i < pool.poolSize; ++i) {
        if (i > 0) offered += "+";
        const PlayerItem* item = pool.GetItem(i);
        offered += item ? item->id : "None";
    }
    Json record = Json::Object();
    record.Set("offered", Json(offered));
    // Three fields are written however many items were taken: one item fills the first and the
    // rest say "None".
    for (std::size_t i = 0; i < 3; ++i)
        record.Set("choosen_" + std::to_string(i + 1), Json(i < sorted.size() ? sorted[i].item->id : "None"));
    record.Set("get_type", Json("free_ads_ads"));
    return record.Dump();
}

void UIProposalScreen::SendItemInfoEvent() {
    TessWrapper::TrackEvent("shop_closed", ItemInfoJson(), place);
}

}  // namespace tf
