/*
 * Picks a money item and an advertisement item among the locked ones and prices the money item
 * from the player's balance. BossReward::Init builds the calculator behind the draw, the price and
 * the counter, so it has to run before them. Two saved preferences carry state from one reward to
 * the next: the list of money items already shown, which narrows the draw, and a counter, which
 * decides when the price is raised out of reach.
 */
#include "economy/rewards/boss_reward.h"

#include "economy/currency/ui_currency_node2.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/type.h"
#include "engine/json/json.h"
#include "engine/prefs/pref_store.h"
#include "player/inventory/items_collection.h"
#include "player/inventory/player_item.h"
#include "player/inventory/player_weapon.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

constexpr int kCheatUpRise = 500;

PrefStore& Prefs() {
    return Application::Get().prefs();
}

// The result is used directly as an index, so callers check first that the list is not empty.
int Draw(std::size_t count) {
    return Application::Get().random().Range(0, static_cast<int>(count));
}

}  // namespace

void CheatUpInfo::Describe(Type<CheatUpInfo>& type) {
    type.Field("LevesToCheatUp", &CheatUpInfo::LevesToCheatUp);
    type.Field("AutoCheatUpPeriod", &CheatUpInfo::AutoCheatUpPeriod);
}

std::unique_ptr<BossRewardData> BossRewardData::FromJson(const std::string& text) {
    // Null and an empty list differ: without a record GetRewards offers the two configured first
    // items, while a record with no ids leads to a draw with nothing excluded.
    if (text.empty()) return nullptr;
    try {
        const Json json = Json::Parse(text);
        const Json* list = json.IsObject() ? json.Find("rewarditems") : nullptr;
        if (!list || !list->IsArray()) return nullptr;
        auto data = std::make_unique<BossRewardData>();
        for (const Json& id : list->elements())
            if (const std::string* text = id.AsString()) data->rewarditems.push_back(*text);
        return data;
    } catch (const JsonError&) {
        return nullptr;
    }
}

std::string BossRewardData::ToJson() const {
    Json list = Json::Array();
    for (const std::string& id : rewarditems) list.Push(Json(id));
    Json record = Json::Object();
    record.Set("rewarditems", std::move(list));
    return record.Dump();
}

BossRewardCalculator::BossRewardCalculator(ItemsCollection* collection, const CheatUpInfo& info)
    : itemsCollection(collection), cheatUpInfo(info) {
    // NeedCheatUp takes the last level as the largest, so the copy is sorted whatever order it
    // came in.
    std::sort(cheatUpInfo.LevesToCheatUp.begin(), cheatUpInfo.LevesToCheatUp.end());
}

int BossRewardCalculator::CheatCounter() const {
    return Prefs().GetInt(PREF_CHEAT_COUNTER, 1);
}

void BossRewardCalculator::SetCheatCounter(int value) {
    Prefs().SetInt(PREF_CHEAT_COUNTER, value);
    Prefs().Save();
}

// The advertisement item is drawn first, from locked weapons if there are any, and ignores the
// exclusions. The money item comes from the other locked items that are not excluded. If none is
// left it is null, and the advertisement item is drawn again from all locked items, so it need not
// be a weapon. With everything unlocked both are null.
BossRewardItemInfo BossRewardCalculator::GetBossRewardItemInfo(const std::vector<PlayerItem*>& itemsExcluded) const {
    std::vector<PlayerItem*> locked;
    for (PlayerItem* item : itemsCollection->GetAllItems())
        if (!item->IsUnlocked()) locked.push_back(item);
    std::vector<PlayerItem*> lockedWeapons;
    for (PlayerItem* item : locked)
        if (dynamic_cast<PlayerWeapon*>(item)) lockedWeapons.push_back(item);

    PlayerItem* adItem = nullptr;
    if (!lockedWeapons.empty())
        adItem = lockedWeapons[static_cast<std::size_t>(Draw(lockedWeapons.size()))];
    else if (!locked.empty())
        adItem = locked[static_cast<std::size_t>(Draw(locked.size()))];

    std::vector<PlayerItem*> candidates;
    for (PlayerItem* item : locked)
        if (item != adItem && std::find(itemsExcluded.begin(), itemsExcluded.end(), item) == itemsExcluded.end())
            candidates.push_back(item);
    PlayerItem* moneyItem = nullptr;
    if (!candidates.empty())
        moneyItem = candidates[static_cast<std::size_t>(Draw(candidates.size()))];
    else if (!locked.empty())
        adItem = locked[static_cast<std::size_t>(Draw(locked.size()))];
    return {moneyItem, adItem};
}

int BossRewardCalculator::GetRewardItemCost(int totalMoney) const {
    return NeedCheatUp() ? CheatCostUp(totalMoney) : CheatCostDown(totalMoney);
}

bool BossRewardCalculator::NeedCheatUp() const {
    const std::vector<int>& levels = cheatUpInfo.LevesToCheatUp;
    // Without levels or a period there is nothing to raise on.
    if (levels.empty()) return false;
    const int c = CheatCounter();
    const int last = levels.back();
    // Past the last level the raise repeats by period: with levels 2 and 5 and a period of 3,
    // counts 8 and 11 raise, 9 and 10 do not. The check for a positive period also prevents a
    // division by zero.
    if (c > last) return cheatUpInfo.AutoCheatUpPeriod > 0 && (last - c) % cheatUpInfo.AutoCheatUpPeriod == 0;
    return std::find(levels.begin(), levels.end(), c) != levels.end();
}

int BossRewardCalculator::CheatCostUp(int playerMoney) {
    return RoundDownToHundreds(playerMoney + kCheatUpRise);
}

int BossRewardCalculator::CheatCostDown(int playerMoney) {
    // Taking 50 off so small a balance would round to zero, so the price goes above it instead: 80
    // gives 500.
    if (playerMoney <= 100) return RoundDownToHundreds(playerMoney + kCheatUpRise);
    if (playerMoney <= 150) return 100;
    // From 151 up the result is at least 100: 151 gives 100 and 1000 gives 900. Above 1000 the cut
    // is 100, so 1250 gives 1100.
    if (playerMoney <= 1000) return RoundDownToHundreds(playerMoney - 50);
    return RoundDownToHundreds(playerMoney - 100);
}

int BossRewardCalculator::RoundDownToHundreds(int numberToRound) {
    return static_cast<int>(std::floor(static_cast<float>(numberToRound) / 100.0f) * 100.0f);
}

void BossReward::Describe(Type<BossReward>& type) {
    type.Field("itemsCollection", &BossReward::itemsCollection).Required();
    type.Field("currencySource", &BossReward::currencySource).Required();
    type.Field("cheatUpInfo", &BossReward::cheatUpInfo);
    type.Field("FirstRewardForMoney", &BossReward::FirstRewardForMoney);
    type.Field("FirstRewardForRewardVideo", &BossReward::FirstRewardForRewardVideo);
}

// The calculator keeps its own copy of cheatUpInfo, so later changes to the field need another
// Init.
void BossReward::Init() {
    rewardCalculator = std::make_unique<BossRewardCalculator>(itemsCollection.get(), cheatUpInfo);
}

BossRewardItemInfo BossReward::GetRewards() {
    const std::unique_ptr<BossRewardData> record = BossRewardData::FromJson(Prefs().GetString(PREF_BOSS_REWARD));
    if (!record) return {FirstRewardForMoney.get(), FirstRewardForRewardVideo.get()};
    std::vector<PlayerItem*> excluded;
    for (PlayerItem* item : itemsCollection->GetAllItems())
        if (std::find(record->rewarditems.begin(), record->rewarditems.end(), item->id) != record->rewarditems.end())
            excluded.push_back(item);
    return rewardCalculator->GetBossRewardItemInfo(excluded);
}

int BossReward::GetItemPrice() {
    return GetItemPrice(currencySource->GetCurrency());
}

int BossReward::GetItemPrice(int totalMoney) {
    return rewardCalculator->GetRewardItemCost(totalMoney);
}

void BossReward::SetItemForMoneyShowed(PlayerItem* item) {
    if (!item) {
        Log::Warning("money item is null");
        return;
    }
    std::unique_ptr<BossRewardData> record = BossRewardData::FromJson(Prefs().GetString(PREF_BOSS_REWARD));
    // A missing or unreadable record is replaced by a new one, after which GetRewards stops
    // offering the first pair.
    if (!record) record = std::make_unique<BossRewardData>();
    // An id is stored once; the logged message says that the same item is already in the list.
    if (std::find(record->rewarditems.begin(), record->rewarditems.end(), item->id) != record->rewarditems.end()) {
        Log::Error("Такой же айтем есть в списке");
        return;
    }
    record->rewarditems.push_back(item->id);
    Prefs().SetString(PREF_BOSS_REWARD, record->ToJson());
    Prefs().Save();
}

}  // namespace tf
