/*
 * Runs the cards of a boss reward that sell one item each for soft currency, in two kinds: one
 * unlocks an item, the other raises a weapon's level. Either kind's Build hands over to
 * BuildReward, Appear sets up the scaling, and OnFrame then keeps the card in step with the
 * balance. A press goes through OnClick to Unlock, which charges the price and calls UnlockVirtual
 * for the kind's own effect. From then on itemBrought bars a second charge, and OnScreenEnd
 * reports a card that was affordable but left unbought.
 */
#include "economy/rewards/ui_proposal_card_reward.h"

#include "economy/currency/ui_currency_node2.h"
#include "economy/offers/offer_fx.h"
#include "economy/rewards/ui_boss_reward_screen.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/services/remote_config_initter.h"
#include "player/inventory/items_collection.h"
#include "player/inventory/player_inventory.h"
#include "player/inventory/player_weapon.h"
#include "ui/hud/ui_button.h"
#include "ui/hud/ui_sound.h"

namespace tf {
namespace {

constexpr std::uint64_t kAffordCheckFrames = 5;
constexpr std::uint64_t kAmmoTextFrames = 30;
// The largest number that fits the one-digit layout: 9 keeps it, 10 takes the layout with two
// labels.
constexpr int kTwoDigits = 9;

PrefStore& Prefs() {
    return Application::Get().prefs();
}

template <class T>
void Show(const Ref<T>& component, bool shown) {
    if (component) component->object().SetActive(shown);
}

}  // namespace

void UIProposalCardReward::Describe(Type<UIProposalCardReward>& type) {
    type.Base<UIProposalCardItem>();
    type.Field("priceText", &UIProposalCardReward::priceText);
    type.Field("unlockedText", &UIProposalCardReward::unlockedText);
    type.Field("animationComingSoon", &UIProposalCardReward::animationComingSoon);
    type.Field("soonShift", &UIProposalCardReward::soonShift);
    type.Action("OnClick", &UIProposalCardReward::OnClick);
}

// Shared set-up of both kinds. canBuyBefore is read last because CanBuyItem needs currencyNode and
// price, which are set above it; scaling is not set up here but waits for Appear.
void UIProposalCardReward::BuildReward(PlayerItem* newItem, UICurrencyNode2* node, ItemsCollection* collection,
                                       int cost, std::string indexPref) {
    UIProposalCardItem::Build(newItem, false, "");
    currencyNode = Ref<UICurrencyNode2>(node);
    itemCollection = Ref<ItemsCollection>(collection);
    price = cost;
    rewardIndexPref = std::move(indexPref);
    if (priceText) priceText->text = std::to_string(price);
    Show(unlockedText, false);
    canBuyBefore = CanBuyItem();
}

// A balance equal to the price is enough: at a price of 50, 50 buys and 49 does not. Without a
// currency node the answer is false, which is what lets Unlock use currencyNode unchecked.
bool UIProposalCardReward::CanBuyItem() const {
    return currencyNode && currencyNode->GetCurrency() >= price;
}

void UIProposalCardReward::Appear() {
    canBuyBefore = CanBuyItem();
    SetupAutoscale(canBuyBefore);
}

void UIProposalCardReward::OnFrame() {
    const std::uint64_t frame = Time::frameCount();
    if (frame % kAffordCheckFrames == 0 && !itemBrought) {
        const bool can = CanBuyItem();
        if (can != canBuyBefore) {
            canBuyBefore = can;
            SetupAutoscale(can);
        }
    }
    if (RemoteConfigInitter::FiniteAmmo() && frame % kAmmoTextFrames == 0)
        if (auto* weapon = dynamic_cast<PlayerWeapon*>(item.get()))
            BuildDescriptionWithImage(std::to_string(weapon->GetMaxAmmo()), weapon->descriptionSprite.get());
}

void UIProposalCardReward::OnClick() {
    PlayUiSound(AudioPack::AudioPlace::UI_Button_Click);
    // A bought card pays once, however often it is pressed.
    if (itemBrought || !item) return;
    if (CanBuyItem())
        Unlock();
    else
        SetFlyingMessage(transform().position(), UIProposalCardShop::kNoMoney);
}

// Called from OnClick after its checks for the item, itemBrought and the balance, and it repeats
// none of them. itemBrought is set before UnlockVirtual, so ItemBrought() already answers true
// while the kind's own effect runs.
void UIProposalCardReward::Unlock() {
    SetInteractable(false);
    // A key not yet stored counts as 0, so the first purchase stores 1 and the next one 2.
    Prefs().SetInt(rewardIndexPref, Prefs().GetInt(rewardIndexPref, 0) + 1);
    currencyNode->SpendCurrency(price, "item_unlocked");
    itemBrought = true;
    // The button shrinks to half its size and is hidden only when those 0.15 seconds are over;
    // hiding it at once would cut the animation off.
    if (UIButton* buy = rewardedButton.get())
        Tween::Scale(buy->transform(), glm::vec3(0.5f, 0.5f, 1), 0.15f).OnComplete(*buy, [buy] {
            buy->object().SetActive(false);
        });
    if (Text* label = unlockedText.get()) {
        label->object().SetActive(true);
        label->transform().SetLocalScale(glm::vec3(0.5f, 0.5f, 1));
        Tween::Scale(label->transform(), glm::vec3(1), 0.5f);
    }
    UnlockVirtual();
}

void UIProposalCardReward::SetFlyingMessage(glm::vec3 position, const std::string& message) {
    if (!animationComingSoon) return;
    ShowFlyingMessage(*animationComingSoon, transform(), position + soonShift, transform().rotation(), message);
}

void UIProposalCardRewardUnlock::Describe(Type<UIProposalCardRewardUnlock>& type) {
    type.Base<UIProposalCardReward>();
}

void UIProposalCardRewardUnlock::Build(PlayerItem* newItem, UICurrencyNode2* node, ItemsCollection* collection,
                                       int cost, std::string indexPref, std::string lastPref) {
    lastBroughtItemPref = std::move(lastPref);
    BuildReward(newItem, node, collection, cost, std::move(indexPref));
}

// The item is unlocked before the card is built again with true, so Build meets it in its new
// state.
void UIProposalCardRewardUnlock::UnlockVirtual() {
    PlayerItem& bought = *item;
    bought.Unlock();
    Prefs().SetString(lastBroughtItemPref, bought.id);
    ConstructMessage(bought.id, TessSourceType::SoftCurrency, false);
    UIProposalCardItem::Build(&bought, true, "");
}

void UIProposalCardRewardUnlock::ConstructMessage(const std::string& itemid, TessSourceType source, bool loss) {
    UIBossRewardScreen::ReportItem(itemCollection.get(), itemid, source, loss);
}

// A loss is reported only if the card has an item, was not bought, and the balance covers the
// price at this moment.
void UIProposalCardRewardUnlock::OnScreenEnd() {
    if (!itemBrought && item && CanBuyItem()) ConstructMessage(item->id, TessSourceType::SoftCurrency, true);
}

void UIProposalCardRewardUpgrade::Describe(Type<UIProposalCardRewardUpgrade>& type) {
    type.Base<UIProposalCardReward>();
    type.Field("ammoUpgradeLabel", &UIProposalCardRewardUpgrade::ammoUpgradeLabel);
    type.Field("ammoTwoNumbers", &UIProposalCardRewardUpgrade::ammoTwoNumbers);
    type.Field("ammoUpgradeLabelTwoNumbers", &UIProposalCardRewardUpgrade::ammoUpgradeLabelTwoNumbers);
    type.Field("cardImageOverride", &UIProposalCardRewardUpgrade::cardImageOverride);
}

void UIProposalCardRewardUpgrade::Build(PlayerItem* newItem, UICurrencyNode2* node, ItemsCollection* collection,
                                        int cost, std::string indexPref) {
    // newItem must point to a PlayerWeapon: the reference cast throws std::bad_cast for another
    // type, and does so before the card has been changed.
    auto& weapon = dynamic_cast<PlayerWeapon&>(*newItem);
    // Holds until the next Build: a card built at 9 keeps the one-digit layout even if the
    // purchase lifts the weapon to 12.
    twoNumbers = weapon.GetMaxAmmo() > kTwoDigits;
    BuildReward(newItem, node, collection, cost, std::move(indexPref));
    if (cardImage && cardImageOverride) cardImage->sprite = cardImageOverride;
    const std::string label = std::to_string(weapon.GetNextAmmoUpgradeAmount()) + "+";
    if (twoNumbers) {
        if (Text* description = GetDescriptionText()) description->object().SetActive(false);
        Show(ammoUpgradeLabel, false);
        Show(ammoTwoNumbers, true);
        Show(ammoUpgradeLabelTwoNumbers, true);
        if (ammoTwoNumbers) ammoTwoNumbers->text = std::to_string(weapon.GetMaxAmmo());
        if (ammoUpgradeLabelTwoNumbers) ammoUpgradeLabelTwoNumbers->text = label;
    } else {
        Show(ammoTwoNumbers, false);
        Show(ammoUpgradeLabelTwoNumbers, false);
        Show(ammoUpgradeLabel, true);
        if (ammoUpgradeLabel) ammoUpgradeLabel->text = label;
    }
}

Text* UIProposalCardRewardUpgrade::CapacityText() const {
    return twoNumbers ? ammoTwoNumbers.get() : GetDescriptionText();
}

void UIProposalCardRewardUpgrade::UnlockVirtual() {
    auto& weapon = dynamic_cast<PlayerWeapon&>(*item);
    // The level goes up before Save, so that the save follows the change, and before GetMaxAmmo is
    // read below, so that the text shows the new capacity.
    weapon.SetLevel(weapon.Level() + 1);
    if (Ref<PlayerInventory> inventory = PlayerInventory::instance()) inventory->Save();
    if (ammoUpgradeLabel) ammoUpgradeLabel->text.clear();
    if (twoNumbers && ammoUpgradeLabelTwoNumbers) ammoUpgradeLabelTwoNumbers->text.clear();
    if (Text* capacity = CapacityText()) {
        capacity->text = std::to_string(weapon.GetMaxAmmo());
        capacity->transform().SetLocalScale(glm::vec3(1.5f, 1.5f, 1));
        TweenOptions bounce;
        bounce.ease = Ease::OutBounce;
        bounce.delay = 0.2f;
        Tween::Scale(capacity->transform(), glm::vec3(1), 0.6f, bounce);
    }
    ConstructMessage(weapon.id, TessSourceType::SoftCurrency, false);
    UIProposalCardItem::Build(&weapon, true, "");
}

// The extra "add_ammo" tells upgrade reports from those of the unlocking card, which passes no
// such argument.
void UIProposalCardRewardUpgrade::ConstructMessage(const std::string& itemid, TessSourceType source, bool loss) {
    UIBossRewardScreen::ReportItem(itemCollection.get(), itemid, source, loss, "add_ammo");
}

void UIProposalCardRewardUpgrade::OnScreenEnd() {
    if (!itemBrought && item && CanBuyItem()) ConstructMessage(item->id, TessSourceType::SoftCurrency, true);
}

}  // namespace tf
