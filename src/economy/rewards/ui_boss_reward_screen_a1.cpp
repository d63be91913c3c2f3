/*
 * Runs a boss reward screen that offers up to two priced cards and a button paying gold for a
 * watched advertisement. Init resets the screen and turns the price table into items, prices and
 * hidden cards; ShouldAppear then reads those items, so it means something only after Init.
 * AppearVirtual starts two independent timelines, one bringing in header, cards and continue
 * button, the other the gold button. The gold button loops through show, press, payout and hide
 * until its attempts run out, with adButtonLive deciding whether a press counts. Continue ends the
 * screen once, guarded by the leaving flag.
 */
#include "economy/rewards/ui_boss_reward_screen_a1.h"

#include "economy/currency/ui_currency_adder.h"
#include "economy/currency/ui_currency_node2.h"
#include "economy/offers/offer_fx.h"
#include "economy/rewards/ui_proposal_card_reward.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/levels/level_manager.h"
#include "flow/services/ads_name.h"
#include "flow/services/remote_config_initter.h"
#include "framework/dlog.h"
#include "player/inventory/item_cost_data.h"
#include "player/inventory/items_collection.h"
#include "player/inventory/player_weapon.h"
#include "ui/hud/ui_button.h"
#include "ui/hud/ui_fx.h"
#include "ui/hud/ui_sound.h"

#include <algorithm>
#include <map>

namespace tf {
namespace {

constexpr std::string_view kAmmoPrefix = "ammo";
constexpr std::string_view kWeaponPrefix = "weapon";

PrefStore& Prefs() {
    return Application::Get().prefs();
}

// Falls back to pack 0 when there is no level manager. The button label and the payout both ask
// here, so they agree as long as the pack stays the same between them.
int CurrentPack() {
    Ref<LevelManager> levels = LevelManager::instance();
    return levels ? levels->currentPack : 0;
}

// Cards come out of MakeCard inactive, so the object is switched on before it is animated and told
// to appear.
void PopCard(UIProposalCardReward& card) {
    card.object().SetActive(true);
    Pop(card.transform(), 0.5f, 1, 0.5f);
    card.Appear();
}

}  // namespace

// Fields without Required may be left unset, and the code below tests them or passes them on as
// plain pointers that can be null. Continue is registered as an action by name, whereas the gold
// button is subscribed in OnEnable.
void UIBossRewardScreenA1::Describe(Type<UIBossRewardScreenA1>& type) {
    type.Field("rewardItems", &UIBossRewardScreenA1::rewardItems).Required();
    type.Field("posLeft", &UIBossRewardScreenA1::posLeft).Required();
    type.Field("posRight", &UIBossRewardScreenA1::posRight).Required();
    type.Field("posCenter", &UIBossRewardScreenA1::posCenter).Required();
    type.Field("unlockCardTemplate", &UIBossRewardScreenA1::unlockCardTemplate).Required();
    type.Field("upgradeCardTemplate", &UIBossRewardScreenA1::upgradeCardTemplate).Required();
    type.Field("currencyNode", &UIBossRewardScreenA1::currencyNode).Required();
    type.Field("currencyAdder", &UIBossRewardScreenA1::currencyAdder).Required();
    type.Field("logoTransform", &UIBossRewardScreenA1::logoTransform);
    type.Field("chooseRewardLabel", &UIBossRewardScreenA1::chooseRewardLabel);
    type.Field("shade", &UIBossRewardScreenA1::shade);
    type.Field("contentGroup", &UIBossRewardScreenA1::contentGroup);
    type.Field("watchAdButtonObject", &UIBossRewardScreenA1::watchAdButtonObject).Required();
    type.Field("watchAdButtonShowDelay", &UIBossRewardScreenA1::watchAdButtonShowDelay);
    type.Field("watchAdButtonShowAnimTime", &UIBossRewardScreenA1::watchAdButtonShowAnimTime);
    type.Field("watchAdButton", &UIBossRewardScreenA1::watchAdButton).Required();
    type.Field("watchAdButtonText", &UIBossRewardScreenA1::watchAdButtonText);
    type.Field("continueButton", &UIBossRewardScreenA1::continueButton).Required();
    type.Field("continueButtonText", &UIBossRewardScreenA1::continueButtonText);
    type.Field("fadeFreq", &UIBossRewardScreenA1::fadeFreq);
    type.Field("fadeAmpl", &UIBossRewardScreenA1::fadeAmpl);
    type.Action("Continue", &UIBossRewardScreenA1::Continue);
}

// The subscription id is kept so that OnDisable removes exactly this handler; without that
// pairing, switching the screen off and on would pile up subscriptions.
void UIBossRewardScreenA1::OnEnable() {
    if (watchAdButton) adClick = watchAdButton->clicked.Add(this, &UIBossRewardScreenA1::OnClickMoneyForAd);
}

void UIBossRewardScreenA1::OnDisable() {
    if (watchAdButton) watchAdButton->clicked.Remove(adClick);
}

void UIBossRewardScreenA1::Init() {
    // Both records are emptied before new cards are built, so an unlock noted on an earlier screen
    // is not taken for one made here.
    Prefs().SetString(PREF_LastUnlockedForAd, "");
    Prefs().SetString(PREF_LastUnlockedForMoney, "");
    SetToDefault();
    adMoneyAttempts = RemoteConfigInitter::bossRewardA1_AdWatchCountMax();
    SetupUIRewardCards();
    TessWrapper::TrackRewardOffer("ad_rewarded_claim_bossreward");
    if (watchAdButtonText)
        watchAdButtonText->text = "+" + std::to_string(RemoteConfigInitter::GetGoldByContract(CurrentPack()));
}

// Puts the gold button into its hidden state: the holder is scaled to zero in x and y, and presses
// are refused both by the button and by adButtonLive. AnimateShowAdButton later scales the holder
// up, and its callback lifts both locks.
void UIBossRewardScreenA1::SetToDefault() {
    PrepareHeader(shade.get(), logoTransform.get(), chooseRewardLabel.get());
    watchAdButton->object().SetActive(ChannelAdReady(AdsName::gold_mfzs));
    watchAdButton->SetInteractable(false);
    adButtonLive = false;
    watchAdButtonObject->SetLocalScale(glm::vec3(0, 0, 1));
    continueButton->object().SetActive(false);
}

// Swaps the prefix and keeps the suffix, so "ammo_x" gives "weapon_x" with isAmmo true, while
// "weapon_x" comes back unchanged with isAmmo false. isAmmo is written on both paths, so callers
// need not preset it.
std::string UIBossRewardScreenA1::AmmoCardCheck(const std::string& id, bool& isAmmo) {
    isAmmo = id.size() >= kAmmoPrefix.size() && id.compare(0, kAmmoPrefix.size(), kAmmoPrefix) == 0;
    if (!isAmmo) return id;
    return std::string(kWeaponPrefix) + id.substr(kAmmoPrefix.size());
}

// Filters the rows in place and keeps their order, which matters because GetItemsAndPrices offers
// the first two that remain. Rows that are not ammunition pass through untouched.
void UIBossRewardScreenA1::ClearCompletedAmmoUpgrades(std::vector<ItemCostData>& fullData) const {
    std::map<std::string, int> seen;  // ammunition rows met so far, by weapon
    std::vector<ItemCostData> kept;
    for (const ItemCostData& row : fullData) {
        bool isAmmo = false;
        const std::string weaponId = AmmoCardCheck(row.id, isAmmo);
        if (!isAmmo) {
            kept.push_back(row);
            continue;
        }
        // A row naming a weapon the collection lacks is logged and dropped, and it does not
        // advance the count for that weapon.
        PlayerWeapon* weapon = rewardItems->GetWeaponById(weaponId);
        if (!weapon) {
            DLog::Error({DLog::Level::Normal, this, {}}, "no such weapon!");
            continue;
        }
        // The nth ammunition row of a weapon stands for its nth level step, counted from zero. For
        // a weapon at level 2, rows 0 and 1 are already used up and dropped, and row 2 is the
        // first that can be kept. The table's order is therefore part of its meaning.
        const int k = seen[weaponId]++;
        if (k < weapon->Level()) continue;
        // A weapon at its last level has no further level to sell.
        weapon->GetMaxAmmo();
        // Levels count from zero here: with 4 entries, a weapon at level 2 passes (3 is less than
        // 4), but at level 3 its remaining rows are dropped.
        if (weapon->Level() + 1 >= static_cast<int>(weapon->ammoFromLevels.size())) continue;
        kept.push_back(row);
    }
    fullData = std::move(kept);
}

// Works on a copy of the table, so filtering never alters the configured data. With no table the
// rows stay empty and the choice keeps its defaults: null items and zero prices.
UIBossRewardScreenA1::Choice UIBossRewardScreenA1::GetItemsAndPrices() const {
    std::vector<ItemCostData> rows;
    if (const auto& table = RemoteConfigInitter::bossRewardProposal()) rows = table->Data();
    const std::vector<PlayerItem*> unlocked = rewardItems->GetAllUnlockedItems();
    // Removes rows whose own identifier is already unlocked. The comparison uses the raw
    // identifier, before any ammo prefix is swapped, so owning "weapon_x" removes the row
    // "weapon_x" but not "ammo_x"; ammunition rows are judged by level in the next step.
    std::erase_if(rows, [&](const ItemCostData& row) {
        return std::any_of(unlocked.begin(), unlocked.end(),
                           [&](const PlayerItem* item) { return item->id == row.id; });
    });
    ClearCompletedAmmoUpgrades(rows);
    Choice choice;
    // Fills one side from the row at the given index. A missing row leaves that side at its
    // defaults, and an identifier unknown to the collection leaves the item null, which later
    // means no card.
    const auto take = [&](std::size_t index, PlayerItem*& item, bool& isAmmo, int& price) {
        if (index >= rows.size()) return;
        const std::string id = AmmoCardCheck(rows[index].id, isAmmo);
        item = rewardItems->GetItemById(id);
        price = rows[index].cost;
    };
    take(0, choice.leftItem, choice.leftIsAmmo, choice.leftPrice);
    take(1, choice.rightItem, choice.rightIsAmmo, choice.rightPrice);
    return choice;
}

// Ammunition gets the upgrade template and anything else the unlock template. The side picks the
// preference keys handed to the card: both kinds receive an index key, and the unlock card also
// receives the key for its last unlocked item, the money one on the left and the ad one on the
// right.
UIProposalCardReward* UIBossRewardScreenA1::MakeCard(PlayerItem* item, bool ammo, int price, RectTransform* at,
                                                     bool left) {
    const char* key = left ? PREF_BossRewardLeftIndex : PREF_BossRewardRightIndex;
    UIProposalCardReward* card = nullptr;
    if (ammo) {
        auto& copy = SceneObject::Instantiate(upgradeCardTemplate->object(), at);
        auto* upgrade = copy.Get<UIProposalCardRewardUpgrade>();
        upgrade->Build(item, currencyNode.get(), rewardItems.get(), price, key);
        card = upgrade;
    } else {
        auto& copy = SceneObject::Instantiate(unlockCardTemplate->object(), at);
        auto* unlock = copy.Get<UIProposalCardRewardUnlock>();
        unlock->Build(item, currencyNode.get(), rewardItems.get(), price, key,
                      left ? PREF_LastUnlockedForMoney : PREF_LastUnlockedForAd);
        card = unlock;
    }
    // The copy is parented to its slot, so a zero local position places it exactly there. It stays
    // inactive until AppearRoutine reaches it.
    card->transform().SetLocalPosition(glm::vec3(0));
    card->object().SetActive(false);
    return card;
}

void UIBossRewardScreenA1::SetupUIRewardCards() {
    // A screen shown again builds its cards afresh.
    if (cardLeft) SceneObject::Destroy(cardLeft->object());
    if (cardRight) SceneObject::Destroy(cardRight->object());
    // The references are cleared because a side may get no card this time; otherwise AppearRoutine
    // and Continue would still reach for the destroyed one.
    cardLeft = {};
    cardRight = {};
    const Choice choice = GetItemsAndPrices();
    leftItem = Ref<PlayerItem>(choice.leftItem);
    rightItem = Ref<PlayerItem>(choice.rightItem);
    priceLeft = choice.leftPrice;
    priceRight = choice.rightPrice;
    // True when exactly one side has an item; that card then goes to the centre. With two items,
    // each takes its own side.
    const bool alone = (leftItem != nullptr) != (rightItem != nullptr);
    if (leftItem)
        cardLeft = Ref<UIProposalCardReward>(
            MakeCard(leftItem.get(), choice.leftIsAmmo, priceLeft, alone ? posCenter.get() : posLeft.get(), true));
    if (rightItem)
        cardRight = Ref<UIProposalCardReward>(
            MakeCard(rightItem.get(), choice.rightIsAmmo, priceRight, alone ? posCenter.get() : posRight.get(), false));
}

// Relies on the items chosen by Init. When filtering leaves nothing to offer, both are null and
// the answer is false.
bool UIBossRewardScreenA1::ShouldAppear() {
    return leftItem || rightItem;
}

void UIBossRewardScreenA1::AppearVirtual() {
    object().SetActive(true);
    leaving = false;
    UpdateAdButton();
    StartRoutine(AppearRoutine());
    // Runs beside AppearRoutine rather than after it. With the default timings the gold button
    // starts growing at 2 seconds and takes presses from about 2.5. Presses are enabled only in
    // the completion callback, so a half-grown button does nothing.
    StartRoutine(WaitSecs(watchAdButtonShowDelay, [this] {
        AnimateShowAdButton(watchAdButtonShowAnimTime, [this] {
            watchAdButton->SetInteractable(true);
            adButtonLive = true;
        });
    }));
}

// Lays the button out at once, after Init has written the gold amount into its label. A transform
// that is not a RectTransform is skipped.
void UIBossRewardScreenA1::UpdateAdButton() {
    PlayUiSound(AudioPack::AudioPlace::UI_Button_Click);
    if (auto* rect = dynamic_cast<RectTransform*>(&watchAdButton->transform()))
        UiLayout::ForceRebuildLayoutImmediate(*rect);
}

// The waits add up: the logo comes at 0.1 seconds, the label at 0.75, the left card at 1.05, the
// right at 1.35 and the continue button at 4.85. Without a left card its 0.3 second pause is
// skipped, so the right card and the continue button come that much earlier.
Routine UIBossRewardScreenA1::AppearRoutine() {
    PlayUiSound(AudioPack::AudioPlace::UI_Popup_Apear);
    if (shade) FadeInShade(*shade);
    co_await Seconds(0.1f);
    if (logoTransform) PopIn(*logoTransform, 0.3f, 0.3f);
    co_await Seconds(0.65f);
    if (chooseRewardLabel) PopIn(*chooseRewardLabel, 0.3f, 0.3f);
    co_await Seconds(0.3f);
    if (cardLeft) {
        PopCard(*cardLeft);
        co_await Seconds(0.3f);
    }
    if (cardRight) PopCard(*cardRight);
    co_await Seconds(3.5f);
    ShowContinue(*continueButton, continueButtonText.get());
}

Routine UIBossRewardScreenA1::WaitSecs(float duration, std::function<void()> onFinished) {
    co_await Seconds(duration);
    if (onFinished) onFinished();
}

void UIBossRewardScreenA1::AnimateShowAdButton(float duration, std::function<void()> onFinished) {
    // Availability is asked again on every showing, since it may have changed since Init or the
    // last payout. When no advertisement is ready, the button is hidden and onFinished is not
    // called, so adButtonLive stays false.
    if (!ChannelAdReady(AdsName::gold_mfzs)) {
        watchAdButtonObject->object().SetActive(false);
        watchAdButton->object().SetActive(false);
        return;
    }
    watchAdButton->object().SetActive(true);
    watchAdButtonObject->object().SetActive(true);
    Tween::Scale(*watchAdButtonObject, glm::vec3(1), duration).OnComplete(*this, [onFinished] {
        if (onFinished) onFinished();
    });
    SendAdEvent("onVideoShow", AdsName::gold_mfzs);
}

// Shrinks the holder without deactivating it, so the same object can be scaled up again; the
// caller decides whether to switch it off for good.
void UIBossRewardScreenA1::AnimateHideAdButton(float duration, std::function<void()> onFinished) {
    Tween::Scale(*watchAdButtonObject, glm::vec3(0, 0, 1), duration).OnComplete(*this, [onFinished] {
        if (onFinished) onFinished();
    });
}

void UIBossRewardScreenA1::OnClickMoneyForAd() {
    // One advertisement at a time: the button takes no press until it is shown again.
    if (!adButtonLive) return;
    // Both locks are set before the advertisement opens, so a second press while it is loading or
    // playing returns at the check above.
    adButtonLive = false;
    watchAdButton->SetInteractable(false);
    OpenRewardedAd(
        *this, AdsName::gold_mfzs, object().tag(),
        [this] {
            const int gold = RemoteConfigInitter::GetGoldByContract(CurrentPack());
            // Only a watched advertisement uses up an attempt; the failure callback leaves the
            // count alone. Starting from 3, the third payout brings it to 0 and the button stays
            // hidden.
            --adMoneyAttempts;
            currencyAdder->AddCurrency(watchAdButton->transform().position(), gold);
            AnimateHideAdButton(watchAdButtonShowAnimTime, [this] {
                if (adMoneyAttempts == 0) {
                    watchAdButtonObject->object().SetActive(false);
                    return;
                }
                // Waits for the coins to scatter and fly in before offering the next
                // advertisement, so the button does not return in the middle of the payout
                // animation.
                StartRoutine(WaitSecs(currencyAdder->ScatterTime() + currencyAdder->FlyInTime(), [this] {
                    AnimateShowAdButton(watchAdButtonShowAnimTime, [this] {
                        watchAdButton->SetInteractable(true);
                        adButtonLive = true;
                    });
                }));
            });
        },
        [this] {
            // An advertisement that was not watched leaves the button as it was, ready for another try.
            adButtonLive = true;
            watchAdButton->SetInteractable(true);
        });
}

void UIBossRewardScreenA1::OnFrame() {
    // The frequency is in radians a second, so the default of 4 gives one pulse about every 1.57
    // seconds (2π / 4).
    PulseContinueText(continueButtonText.get(), fadeFreq, fadeAmpl);
}

void UIBossRewardScreenA1::Continue() {
    // A second press during the fade would otherwise request the next screen twice. AppearVirtual
    // clears the flag for the next showing.
    if (leaving) return;
    leaving = true;
    PlayUiSound(AudioPack::AudioPlace::UI_Button_Click);
    continueButton->SetInteractable(false);
    if (CanvasGroup* group = contentGroup.get())
        FadeTo(*group, 0, 0.2f).OnComplete(*this, [this] { ContinueToNextScreen(); });
    else
        ContinueToNextScreen();
    // The cards are told as soon as the exit begins; with a content group this happens while the
    // 0.2 second fade is still running, not after it.
    if (cardLeft) cardLeft->OnScreenEnd();
    if (cardRight) cardRight->OnScreenEnd();
}

}  // namespace tf
