/*
 * Fills the cards of an offer and turns a press into a purchase. The base layer writes pictures
 * and texts, the item layer chooses them from a catalogue item, and the shop layer adds price,
 * advertisement and animation. A shop card is built first, then switched to advertisement or money
 * mode, then given its pulse, since each step reads what the earlier one stored. A press ends in
 * OnCardClicked, whose flag separates money from a watched advertisement; handing over the item is
 * left to the listeners.
 */
#include "economy/offers/ui_proposal_card.h"

#include "economy/currency/ui_currency_node2.h"
#include "economy/offers/offer_fx.h"
#include "economy/rewards/ui_boss_reward_screen.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/services/ads_name.h"
#include "flow/services/remote_config_initter.h"
#include "framework/timers/singleton_timer.h"
#include "player/inventory/consumable_items.h"
#include "player/inventory/player_inventory.h"
#include "player/inventory/player_weapon.h"
#include "ui/hud/ui_button.h"
#include "ui/hud/ui_fx.h"
#include "ui/hud/ui_sound.h"

#include <fmt/format.h>

namespace tf {
namespace {

constexpr float kMaskMessageDrop = 120;
constexpr float kAdPulseStep = 0.66f;
constexpr float kMoneyPictureScale = 0.85f;

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void Show(const Ref<T>& component, bool shown) {
    if (component) component->object().SetActive(shown);
}

// The flag is stored even on a hidden button, but UpdateButton runs only when the button is active
// in the hierarchy.
void SetPulse(UIButton* button, bool pulse) {
    if (!button) return;
    button->autoScale = pulse;
    if (button->object().activeInHierarchy()) button->UpdateButton();
}

}  // namespace

void UIProposalCardBase::DescriptionLayout::Describe(Type<DescriptionLayout>& type) {
    type.Field("root", &DescriptionLayout::root);
    type.Field("label", &DescriptionLayout::label);
    type.Field("spriteImage", &DescriptionLayout::spriteImage);
}

void UIProposalCardBase::Describe(Type<UIProposalCardBase>& type) {
    type.Field("cardImage", &UIProposalCardBase::cardImage);
    type.Field("itemImage", &UIProposalCardBase::itemImage);
    type.Field("nameField", &UIProposalCardBase::nameField);
    type.Field("subtitleField", &UIProposalCardBase::subtitleField);
    type.Field("button", &UIProposalCardBase::button);
    type.Field("rewardedButton", &UIProposalCardBase::rewardedButton);
    type.Field("textOnlyDescription", &UIProposalCardBase::textOnlyDescription);
    type.Field("itemDesctiption", &UIProposalCardBase::itemDesctiption);
    type.Field("canvasGroup", &UIProposalCardBase::canvasGroup);
}

// A null item sprite switches the picture off, so an empty card shows its background alone. A
// later build with a sprite switches it on again.
void UIProposalCardBase::BuildImages(UiSprite* cardSprite, UiSprite* itemSprite) {
    if (cardImage) cardImage->sprite = Ref<UiSprite>(cardSprite);
    if (UiImage* picture = itemImage.get()) {
        picture->sprite = Ref<UiSprite>(itemSprite);
        picture->SetEnabled(itemSprite != nullptr);
    }
}

void UIProposalCardBase::BuildTitleText(const std::string& nameText, const std::string& subtitleText) {
    if (nameField) nameField->text = nameText;
    if (subtitleField) subtitleField->text = subtitleText;
}

// The two description layouts exclude each other: each builder hides the other root before filling
// its own, so a reused card does not show both texts.
void UIProposalCardBase::BuildDescription(const std::string& description) {
    Show(itemDesctiption.root, false);
    Show(textOnlyDescription.root, true);
    if (textOnlyDescription.label) textOnlyDescription.label->text = description;
}

void UIProposalCardBase::BuildDescriptionWithImage(const std::string& description, UiSprite* descriptionImg) {
    Show(textOnlyDescription.root, false);
    Show(itemDesctiption.root, true);
    if (itemDesctiption.label) itemDesctiption.label->text = description;
    if (itemDesctiption.spriteImage) itemDesctiption.spriteImage->sprite = Ref<UiSprite>(descriptionImg);
}

void UIProposalCardBase::DisableDescription() {
    Show(textOnlyDescription.root, false);
    Show(itemDesctiption.root, false);
}

// The choice rests on which root is active at the moment of the call, so call it after a
// description has been built.
Text* UIProposalCardBase::GetDescriptionText() const {
    if (itemDesctiption.root && itemDesctiption.root->activeSelf()) return itemDesctiption.label.get();
    return textOnlyDescription.label.get();
}

void UIProposalCardItem::Describe(Type<UIProposalCardItem>& type) {
    type.Base<UIProposalCardBase>();
    type.Field("legacyCard", &UIProposalCardItem::legacyCard);
    type.Field("emptySpritePull", &UIProposalCardItem::emptySpritePull);
}

// The item is stored before anything is drawn, so Item() answers null for an empty card. The
// legacy look changes only the background; the item picture stays the same.
void UIProposalCardItem::Build(PlayerItem* newItem, bool legacy, const std::string& overrideText) {
    item = Ref<PlayerItem>(newItem);
    if (!newItem) {
        BuildEmpty();
        return;
    }
    BuildImages(legacy ? legacyCard.get() : newItem->cardSprite.get(), newItem->sprite.get());
    BuildTitleText(newItem->itemName, newItem->itemSubtitle);
    // Without finite ammo a weapon shows no description at all, and the override text is dropped
    // with it.
    if (dynamic_cast<PlayerWeapon*>(newItem) && !RemoteConfigInitter::FiniteAmmo()) {
        DisableDescription();
        return;
    }
    PlayerItemShopInfo info = newItem->GetShopInfo();
    // Info is a local copy, so the override changes this card's text and leaves the item's own
    // description alone.
    if (!overrideText.empty()) info.description = overrideText;
    if (info.sprite)
        BuildDescriptionWithImage(info.description, info.sprite.get());
    else
        BuildDescription(info.description);
}

void UIProposalCardItem::BuildEmpty() {
    BuildImages(emptySpritePull.get(), nullptr);
    BuildTitleText("", "");
    DisableDescription();
}

void UIProposalCardItem::SetupAutoscale(bool needAutoscale) {
    SetPulse(button.get(), needAutoscale);
    SetPulse(rewardedButton.get(), needAutoscale);
}

void UIProposalCardItem::SetInteractable(bool interactable) {
    if (button) button->SetInteractable(interactable);
    if (rewardedButton) rewardedButton->SetInteractable(interactable);
}

void UIProposalCardShop::Describe(Type<UIProposalCardShop>& type) {
    type.Base<UIProposalCardItem>();
    type.Field("moneyButton", &UIProposalCardShop::moneyButton);
    type.Field("moneyButtonText", &UIProposalCardShop::moneyButtonText);
    type.Field("animationComingSoon", &UIProposalCardShop::animationComingSoon);
    type.Field("soonShift", &UIProposalCardShop::soonShift);
    type.Field("btn_mask", &UIProposalCardShop::btn_mask);
    type.Field("adsName", &UIProposalCardShop::adsName);
    type.Action("OnClick", &UIProposalCardShop::OnClick);
    type.Action("WatchAd", &UIProposalCardShop::WatchAd);
}

void UIProposalCardShop::OnCreate() {
    // A placement already set on the component wins; the default fills only an empty one.
    if (adsName.empty()) adsName = AdsName::buff_mfzs;
    rect = Ref<RectTransform>(dynamic_cast<RectTransform*>(&transform()));
    if (Button* mask = btn_mask.get())
        mask->clicked.Add(*this, [this] {
            SetFlyingMessage(transform().position() - glm::vec3(0, kMaskMessageDrop, 0), kAdNotReady);
        });
}

void UIProposalCardShop::Build(PlayerItem* newItem, bool legacy, bool pooled, UICurrencyNode2* node) {
    // The placement depends on where the card sits: one with "Ad Reward" in its object name, two
    // levels below a default boss reward screen, uses another placement. This must be settled
    // before SetRewarded, which asks whether that placement is ready.
    if (object().name().find("Ad Reward") != std::string::npos) {
        const SceneObject* parent = object().parentObject();
        const SceneObject* grand = parent ? parent->parentObject() : nullptr;
        if (grand && grand->Get<UIBossRewardScreenDefault>()) adsName = AdsName::dj_mfzs;
    }
    currencyNode = Ref<UICurrencyNode2>(node);
    inPool = pooled;
    // A rebuilt card can be bought again, so both guards against repeated presses start afresh.
    // The advertisement and money modes are not touched here.
    adPending = false;
    taken = false;
    if (!newItem) {
        UIProposalCardItem::Build(nullptr, legacy, "");
        return;
    }
    std::string text = newItem->GetShopInfo().description;
    // A pooled weapon that already sits in the secondary slot gets a plus sign, so "30" reads
    // "+30". The item layer still hides the text when ammo is not finite.
    if (auto* weapon = dynamic_cast<PlayerWeapon*>(newItem); weapon && inPool)
        if (Ref<PlayerInventory> inventory = PlayerInventory::instance())
            if (inventory->GetSecondaryWeaponSlot().GetItem() == weapon) text = "+" + text;
    UIProposalCardItem::Build(newItem, legacy, text);
    // Money pictures are drawn at 85 percent. The scale is set after the build and belongs to the
    // picture's transform, not to the sprite.
    if (dynamic_cast<PlayerMoneyItem*>(newItem) && itemImage)
        itemImage->transform().SetLocalScale(glm::vec3(kMoneyPictureScale, kMoneyPictureScale, 1));
}

// Runs once the money item holds its drawn amount, and swaps the card's picture and text for the
// result. Items of other kinds leave the card unchanged.
void UIProposalCardShop::Rebuild(PlayerItem* taken) {
    auto* money = dynamic_cast<PlayerMoneyItem*>(taken);
    if (!money) return;
    BuildDescriptionWithImage(std::to_string(money->money), money->textIcon.get());
    if (UiImage* picture = itemImage.get()) {
        picture->sprite = money->newSpriteIcon;
        picture->SetEnabled(true);
        picture->transform().SetLocalScale(glm::vec3(0.3f, 0.3f, 1));
        TweenOptions bounce;
        bounce.ease = Ease::OutBounce;
        // The picture drops to 0.3 first and bounces up to 0.5, so it ends smaller than the 0.85
        // it had while the amount was hidden.
        Tween::Scale(picture->transform(), glm::vec3(0.5f, 0.5f, 1), 0.35f, bounce);
    }
    // BuildDescriptionWithImage has just activated the picture layout, so this finds the label
    // holding the amount. Alpha is zeroed first to give the fade a start.
    if (Text* label = GetDescriptionText()) {
        label->fontSize = 50;
        label->bestFit = false;
        label->color.a = 0;
        FadeTo(*label, 1, 0.3f);
    }
}

// Switches the card between advertisement and ordinary mode. Readiness is sampled once, here: a
// ready placement shows the button and reports it, an unready one shows the mask instead. The main
// button's pulse is stopped in both modes, so SetupCardAutoscale has to come afterwards to take
// effect.
void UIProposalCardShop::SetRewarded(int n, bool rewarded) {
    rewardOnly = rewarded;
    autoScaleOffset = n;
    const bool ready = ChannelAdReady(adsName);
    if (rewardedButton) {
        rewardedButton->object().SetActive(rewarded && ready);
        if (rewardedButton->object().activeSelf()) SendAdEvent("onVideoShow", adsName);
    }
    if (rewarded) {
        if (!ready && btn_mask) btn_mask->object().SetActive(true);
        if (UIButton* ad = rewardedButton.get()) {
            // Neighbouring cards pulse out of step: positions 0, 1 and 2 get offsets 0, 0.66 and
            // 1.32.
            ad->autoScaleOffset = static_cast<float>(n) * kAdPulseStep;
            SetPulse(ad, true);
        }
    }
    SetPulse(button.get(), false);
}

// Needs a built card, because the label takes its price from the stored item; an empty card gets a
// blank label. The other two buttons are hidden, leaving one way to pay.
void UIProposalCardShop::SetMoneyOnly() {
    moneyOnly = true;
    Show(rewardedButton, false);
    Show(button, false);
    if (moneyButton) {
        moneyButton->object().SetActive(true);
        SetPulse(moneyButton.get(), true);
    }
    if (moneyButtonText) moneyButtonText->text = item ? std::to_string(item->cost) : "";
}

void UIProposalCardShop::SetupCardAutoscale(float offset, float autoscaleTime) {
    // The mode decides which button pulses, so SetMoneyOnly must already have run for a money
    // card.
    UIButton* main = moneyOnly ? moneyButton.get() : button.get();
    if (!main) return;
    main->autoScaleOffset = offset;
    main->autoScaleTime = autoscaleTime;
    SetPulse(main, true);
}

// Advertisement cards leave for WatchAd before any price is looked at. Otherwise the card needs a
// pool, an item and a currency node, and a press without one of them does nothing.
void UIProposalCardShop::OnClick() {
    if (rewardOnly) {
        WatchAd();
        return;
    }
    if (!inPool || !item) return;
    UICurrencyNode2* node = currencyNode.get();
    if (!node) return;
    // A balance equal to the price is enough: with 80 in hand a card at 80 is sold and one at 81
    // shows the message. A price of 0 passes on an empty balance.
    if (node->GetCurrency() < item->cost) {
        SetFlyingMessage(transform().position(), kNoMoney);
        return;
    }
    // The card is taken once: a second press before the card is emptied pays nothing.
    if (taken) return;
    // Set before spending and before the listeners run, so a press arriving from inside either one
    // finds the card already taken.
    taken = true;
    node->SpendCurrency(item->cost, "item_bought");
    if (button) button->SetInteractable(false);
    if (moneyButton) moneyButton->SetInteractable(false);
    OnCardClicked.Invoke(this, false);
}

void UIProposalCardShop::WatchAd() {
    // One request at a time: presses are ignored until the success or the failure callback clears
    // the flag.
    if (adPending) return;
    if (!ChannelAdReady(adsName))
        SetFlyingMessage(transform().position() - glm::vec3(0, kMaskMessageDrop, 0), kAdNotReady);
    adPending = true;
    OpenRewardedAd(
        *this, adsName, object().tag(),
        [this] {
            adPending = false;
            // The card may have been rebuilt empty while the advertisement ran, so its state is
            // checked again before the reward is announced.
            if (!inPool || !item) return;
            if (button) button->SetInteractable(false);
            // Leaves advertisement mode and hides its button before the listeners hear of the
            // reward.
            SetRewarded(0, false);
            OnCardClicked.Invoke(this, true);
        },
        [this] { adPending = false; });
}

void UIProposalCardShop::SetFlyingMessage(glm::vec3 position, const std::string& message) {
    if (!animationComingSoon) return;
    ShowFlyingMessage(*animationComingSoon, transform(), position + soonShift, transform().rotation(), message);
}

// Sets the hidden, shrunken starting state at once and lets the tweens wait for the delay, so the
// card does not flash at full size first. The main button stays off until SetInteractable turns it
// on.
void UIProposalCardShop::Appear(float delay) {
    if (canvasGroup) canvasGroup->alpha = 0;
    transform().SetLocalScale(glm::vec3(0.6f, 0.6f, 1));
    if (button) button->SetInteractable(false);
    // The sound leads the card by 0.15 seconds: a delay of 0.5 plays it at 0.35, while a delay of
    // 0.15 or less plays it immediately.
    const float soundAt = delay - 0.15f;
    if (soundAt > 0)
        SingletonTimer::AddTimer(soundAt, Callback(*this, [] { PlayUiSound(AudioPack::AudioPlace::UI_Equip_Appear); }));
    else
        PlayUiSound(AudioPack::AudioPlace::UI_Equip_Appear);
    TweenOptions after;
    after.delay = delay;
    if (canvasGroup) FadeTo(*canvasGroup, 1, 0.1f, after);
    TweenOptions spring = after;
    spring.ease = Ease::OutElastic;
    spring.amplitude = 2;
    spring.period = 0.5f;
    Tween::Scale(transform(), glm::vec3(1), 0.3f, spring);
}

// Only fades the card; its object stays active and its buttons keep their state.
void UIProposalCardShop::Disappear(float time, float delay) {
    TweenOptions after;
    after.delay = delay;
    if (canvasGroup) FadeTo(*canvasGroup, 0, time, after);
}

}  // namespace tf
