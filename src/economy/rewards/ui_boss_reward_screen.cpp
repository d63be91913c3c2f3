/*
 * Runs the boss reward screen: Appear calls Init, then either shows the screen or moves on through
 * ContinueToNextScreen. The base class holds shared effects and reports; UIBossRewardScreenA2
 * offers one item for money and one for an advertisement, and B1 and Default take over its fields.
 * Init gets items and price from BossReward, AppearRoutine brings the parts in by time, the click
 * handlers unlock their cards through Unlock, and Continue reports what was left and leaves. The
 * flags itemBought and itemBoughtForAd keep an item from being paid for twice.
 */
#include "economy/rewards/ui_boss_reward_screen.h"

#include "economy/currency/ui_currency_node2.h"
#include "economy/offers/offer_fx.h"
#include "economy/offers/ui_proposal_card.h"
#include "economy/rewards/boss_reward.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/levels/level_end.h"
#include "framework/dlog.h"
#include "player/inventory/items_collection.h"
#include "player/inventory/player_item.h"
#include "ui/hud/ui_button.h"
#include "ui/hud/ui_fx.h"
#include "ui/hud/ui_sound.h"

#include <cmath>

namespace tf {
namespace {

constexpr float kContinueTextAlpha = 0.8f;

PrefStore& Prefs() {
    return Application::Get().prefs();
}

// Parts that are not set are skipped, so optional ones can be hidden without a check.
template <class T>
void Show(const Ref<T>& component, bool shown) {
    if (component) component->object().SetActive(shown);
}

}  // namespace

void UIBossRewardScreen::Appear() {
    Init();
    // ShouldAppear looks at the items that Init picked, so the order matters.
    if (ShouldAppear())
        AppearVirtual();
    else
        ContinueToNextScreen();
}

void UIBossRewardScreen::ContinueToNextScreen() {
    object().SetActive(false);
    // The contract-completed screen follows; without it the level finishes as its button would.
    if (Ref<LevelEnd> end = LevelEnd::instance()) end->FinishLevel();
}

void UIBossRewardScreen::PrepareHeader(UiImage* shadeImage, Transform* logo, Transform* label) {
    if (logo) logo->object().SetActive(false);
    if (label) label->object().SetActive(false);
    if (shadeImage) {
        // The shade's own alpha is remembered once; a negative value means not yet. A later
        // reading could pick up the 0 that FadeInShade writes.
        if (shadeAlpha < 0) shadeAlpha = shadeImage->color.a;
        shadeImage->object().SetActive(false);
    }
}

void UIBossRewardScreen::FadeInShade(UiImage& shadeImage) {
    if (shadeAlpha < 0) shadeAlpha = shadeImage.color.a;
    shadeImage.object().SetActive(true);
    shadeImage.color.a = 0;
    FadeTo(shadeImage, shadeAlpha, 0.39f);
}

void UIBossRewardScreen::PopIn(Transform& part, float from, float duration) {
    part.object().SetActive(true);
    part.SetLocalScale(glm::vec3(from, from, 1));
    Tween::Scale(part, glm::vec3(1), duration);
}

void UIBossRewardScreen::ShowContinue(UIButton& button, Text* text) {
    button.object().SetActive(true);
    button.SetInteractable(true);
    if (!text) {
        fade = true;
        return;
    }
    text->color.a = 0;
    // The pulse waits for the fade to end, because both write the text's alpha.
    FadeTo(*text, kContinueTextAlpha, 0.5f).OnComplete(*this, [this] { fade = true; });
}

void UIBossRewardScreen::PulseContinueText(Text* text, float freq, float ampl) {
    if (!fade || !text) return;
    fadeTimer += Time::deltaTime();
    // With ampl at 0.3 the alpha swings between 1 and 0.4; with freq at 4 one full swing takes
    // about 1.57 seconds.
    text->color.a = std::cos(fadeTimer * freq) * ampl + 0.7f;
}

void UIBossRewardScreen::SetFlyingMessage(const SceneObject* messageTemplate, glm::vec3 position, glm::vec3 shift,
                                          const std::string& message) {
    if (!messageTemplate) return;
    ShowFlyingMessage(*messageTemplate, transform(), position + shift, transform().rotation(), message);
}

void UIBossRewardScreen::ReportItem(const ItemsCollection* items, const std::string& itemId, TessSourceType source,
                                    bool loss, const std::string& givenKind) {
    std::string kind = givenKind;
    // An empty kind is looked up by id, weapons before perks; an id found in neither, or a missing
    // collection, counts as a consumable.
    if (kind.empty()) {
        kind = "consumable";
        if (items && items->GetWeaponById(itemId))
            kind = "weapon";
        else if (items && items->GetPerkById(itemId))
            kind = "perk";
    }
    const SdkData data{{"type", kind}, {"source", std::string("boss_unlock")}};
    if (loss)
        TessWrapper::TrackLoss(itemId, 1, source, data);
    else
        TessWrapper::TrackItem(itemId, 1, source, data);
}

void UIBossRewardScreenA2::Describe(Type<UIBossRewardScreenA2>& type) {
    type.Field("rewardItems", &UIBossRewardScreenA2::rewardItems).Required();
    type.Field("bossReward", &UIBossRewardScreenA2::bossReward).Required();
    type.Field("cardWithMoneyCost", &UIBossRewardScreenA2::cardWithMoneyCost).Required();
    type.Field("cardWithAdCost", &UIBossRewardScreenA2::cardWithAdCost).Required();
    type.Field("currencyNode", &UIBossRewardScreenA2::currencyNode).Required();
    type.Field("logoTransform", &UIBossRewardScreenA2::logoTransform);
    type.Field("chooseRewardLabel", &UIBossRewardScreenA2::chooseRewardLabel);
    type.Field("shade", &UIBossRewardScreenA2::shade);
    type.Field("moneyText", &UIBossRewardScreenA2::moneyText);
    type.Field("contentGroup", &UIBossRewardScreenA2::contentGroup);
    type.Field("unlockedText", &UIBossRewardScreenA2::unlockedText);
    type.Field("animationComingSoon", &UIBossRewardScreenA2::animationComingSoon);
    type.Field("soonShift", &UIBossRewardScreenA2::soonShift);
    type.Field("continueButton", &UIBossRewardScreenA2::continueButton).Required();
    type.Field("continueButtonText", &UIBossRewardScreenA2::continueButtonText);
    type.Field("fadeFreq", &UIBossRewardScreenA2::fadeFreq);
    type.Field("fadeAmpl", &UIBossRewardScreenA2::fadeAmpl);
    type.Action("OnClickMoney", &UIBossRewardScreenA2::OnClickMoney);
    type.Action("OnClickAd", &UIBossRewardScreenA2::OnClickAd);
    type.Action("Continue", &UIBossRewardScreenA2::Continue);
}

void UIBossRewardScreenB1::Describe(Type<UIBossRewardScreenB1>& type) {
    type.Base<UIBossRewardScreenA2>();
}

void UIBossRewardScreenDefault::Describe(Type<UIBossRewardScreenDefault>& type) {
    type.Base<UIBossRewardScreenA2>();
}

PlayerItem* UIBossRewardScreenA2::MoneyItem() const {
    return moneyItem.get();
}

PlayerItem* UIBossRewardScreenA2::AdItem() const {
    return adItem.get();
}

void UIBossRewardScreenA2::Init() {
    // Ids from an earlier reward are cleared, so that these preferences name only items unlocked
    // on this screen.
    Prefs().SetString(PREF_LastUnlockedForAd, "");
    Prefs().SetString(PREF_LastUnlockedForMoney, "");
    SetToDefault();
    BossReward& reward = *bossReward;
    // Creates the calculator behind GetRewards and GetItemPrice, so it has to come before them.
    reward.Init();
    const BossRewardItemInfo items = reward.GetRewards();
    moneyItem = Ref<PlayerItem>(items.ItemForMoney());
    adItem = Ref<PlayerItem>(items.ItemForRewardedVideo());
    TessWrapper::TrackRewardOffer("ad_rewarded_claim_boss");
    // The price is fixed from the balance at this moment; CanBuyItem and Continue compare with it
    // later, even if the balance has changed.
    price = reward.GetItemPrice();
    if (moneyText) moneyText->text = std::to_string(price);
    cardWithAdCost->Build(adItem.get(), false, true, currencyNode.get());
}

void UIBossRewardScreenA2::SetToDefault() {
    PrepareHeader(shade.get(), logoTransform.get(), chooseRewardLabel.get());
    Show(cardWithMoneyCost, false);
    Show(cardWithAdCost, false);
    for (const Ref<Text>& label : unlockedText) Show(label, false);
    Show(continueButton, false);
}

bool UIBossRewardScreenA2::ShouldAppear() {
    return moneyItem || adItem;
}

void UIBossRewardScreenA2::AppearVirtual() {
    object().SetActive(true);
    // The items are picked afresh here, so the cards and the saved list below must use this result
    // and not the one from Appear.
    Init();
    StartRoutine(AppearRoutine());
    if (moneyItem) {
        cardWithMoneyCost->Build(moneyItem.get(), false, true, currencyNode.get());
        // From now on the item is excluded when a money item is drawn.
        bossReward->SetItemForMoneyShowed(moneyItem.get());
    } else if (RectTransform* rect = cardWithAdCost->Rect()) {
        // With no money card beside it, the advertisement card moves to x 0 and keeps its height.
        rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
    }
}

// Seconds from the start: shade 0, logo 0.1, label 0.75, money card 1.05, advertisement card 1.35,
// continue button 4.85. Without a money item the last two come 0.3 sooner. The other waits run
// even when an optional part is missing.
Routine UIBossRewardScreenA2::AppearRoutine() {
    if (shade) FadeInShade(*shade);
    co_await Seconds(0.1f);
    if (logoTransform) PopIn(*logoTransform, 0.3f, 0.3f);
    co_await Seconds(0.65f);
    if (chooseRewardLabel) PopIn(*chooseRewardLabel, 0.3f, 0.3f);
    co_await Seconds(0.3f);
    if (moneyItem) {
        cardWithMoneyCost->object().SetActive(true);
        Pop(cardWithMoneyCost->transform(), 0.5f, 1, 0.5f);
        co_await Seconds(0.3f);
    }
    cardWithAdCost->object().SetActive(true);
    Pop(cardWithAdCost->transform(), 0.5f, 1, 0.5f);
    co_await Seconds(3.5f);
    ShowContinue(*continueButton, continueButtonText.get());
}

void UIBossRewardScreenA2::OnFrame() {
    PulseContinueText(continueButtonText.get(), fadeFreq, fadeAmpl);
}

// Reads the balance saved under the node's preference name, 0 when nothing is saved; a balance
// equal to the price is enough.
bool UIBossRewardScreenA2::CanBuyItem() const {
    return Prefs().GetInt(currencyNode->prefName, 0) >= price;
}

void UIBossRewardScreenA2::OnClickMoney() {
    // The item is bought once; a second press pays nothing.
    if (itemBought || !moneyItem) return;
    if (!CanBuyItem()) {
        SetFlyingMessage(animationComingSoon.get(), cardWithMoneyCost->transform().position(), soonShift,
                         UIProposalCardShop::kNoMoney);
        return;
    }
    currencyNode->SpendCurrency(price, "item_unlocked");
    // A purchase moves the counter on, which can change how the next reward is priced. Continue
    // skips its own step once itemBought is set, so one purchase counts once.
    bossReward->SetCheatCounter(bossReward->CheatCounter() + 1);
    itemBought = true;
    Unlock(*cardWithMoneyCost);
    Prefs().SetString(PREF_LastUnlockedForMoney, moneyItem->id);
    ConstructMessage(moneyItem->id, TessSourceType::SoftCurrency, false);
}

void UIBossRewardScreenA2::OnClickAd() {
    if (itemBoughtForAd || !adItem) return;
    TessWrapper::ShowRewarded("ad_rewarded_claim_boss", SdkCallback<bool>(*this, [this](bool watched) {
                                  // The result comes later, so the conditions are checked again:
                                  // of two presses made before the first result, only one grants
                                  // the item. An advertisement not watched changes nothing.
                                  if (!watched || itemBoughtForAd || !adItem) return;
                                  Unlock(*cardWithAdCost);
                                  itemBoughtForAd = true;
                                  Prefs().SetString(PREF_LastUnlockedForAd, adItem->id);
                                  ConstructMessage(adItem->id, TessSourceType::Ads, false);
                              }));
}

void UIBossRewardScreenA2::Unlock(UIProposalCardShop& card) {
    if (PlayerItem* item = card.Item()) item->Unlock();
    card.SetInteractable(false);
    if (card.moneyButton) card.moneyButton->SetInteractable(false);
    UIButton* ad = card.rewardedButton.get();
    // The label goes where the advertisement button is, or on the card itself if it has no such
    // button.
    glm::vec3 at = card.transform().position();
    if (ad) {
        at = ad->transform().position();
        Tween::Scale(ad->transform(), glm::vec3(0.5f, 0.5f, 1), 0.15f).OnComplete(*ad, [ad] {
            ad->object().SetActive(false);
        });
    }
    // Labels are used in the order of unlocking, one each. When they run out the item is already
    // unlocked and only the label is left out.
    if (nUnlocked >= static_cast<int>(unlockedText.size())) {
        DLog::Log({DLog::Level::Normal, this, {}}, "We got problems here!!");
        return;
    }
    if (Text* label = unlockedText[static_cast<std::size_t>(nUnlocked)].get()) {
        label->object().SetActive(true);
        label->transform().SetPosition(at);
        label->transform().SetLocalScale(glm::vec3(0.5f, 0.5f, 1));
        Tween::Scale(label->transform(), glm::vec3(1), 0.5f);
    }
    // Counted even when this slot has no label, so the next unlock takes the next slot.
    ++nUnlocked;
}

void UIBossRewardScreenA2::ConstructMessage(const std::string& itemid, TessSourceType source, bool loss) {
    ReportItem(rewardItems.get(), itemid, source, loss);
}

void UIBossRewardScreenA2::Continue() {
    if (leaving) return;
    // Set before anything is reported, so a second call during the fade neither reports nor counts
    // again.
    leaving = true;
    // The money item is reported as a loss only if the player could have paid for it, the
    // advertisement item whenever it was not unlocked.
    if (moneyItem && !itemBought && CanBuyItem()) ConstructMessage(moneyItem->id, TessSourceType::SoftCurrency, true);
    if (adItem && !itemBoughtForAd) ConstructMessage(adItem->id, TessSourceType::Ads, true);
    continueButton->SetInteractable(false);
    // A price out of reach moves the counter on, while one declined with enough money leaves it.
    // With a balance of 230, a price of 700 counts and a price of 100 does not.
    if (!itemBought && price > currencyNode->GetCurrency()) bossReward->SetCheatCounter(bossReward->CheatCounter() + 1);
    if (CanvasGroup* group = contentGroup.get())
        FadeTo(*group, 0, 0.2f).OnComplete(*this, [this] { ContinueToNextScreen(); });
    else
        ContinueToNextScreen();
}

}  // namespace tf
