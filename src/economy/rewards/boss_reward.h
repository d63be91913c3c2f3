#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace tf {

class ItemsCollection;
class PlayerItem;
class UICurrencyNode2;

/// When the money item's price is set above the balance: at the listed values of the saved
/// counter, and every `AutoCheatUpPeriod` counts past the largest of them.
struct CheatUpInfo {
    static void Describe(Type<CheatUpInfo>& type);

    std::vector<int> LevesToCheatUp;
    int AutoCheatUpPeriod = 3;
};

/// The two items of a boss reward: one to buy, one to unlock by an advertisement. Either may be none.
class BossRewardItemInfo {
public:
    BossRewardItemInfo(PlayerItem* itemForMoney, PlayerItem* itemForRewarded)
        : forMoney(itemForMoney), forRewarded(itemForRewarded) {}

    PlayerItem* ItemForMoney() const { return forMoney; }
    PlayerItem* ItemForRewardedVideo() const { return forRewarded; }

private:
    PlayerItem* forMoney;
    PlayerItem* forRewarded;
};

/// The saved list of items already shown as the money item, `{"rewarditems": ["id", ...]}`.
struct BossRewardData {
    std::vector<std::string> rewarditems;

    const std::vector<std::string>& RewardItems() const { return rewarditems; }
    /// Nothing for missing, empty or unreadable text.
    static std::unique_ptr<BossRewardData> FromJson(const std::string& text);
    std::string ToJson() const;
};

/// Chooses the boss reward's items among the locked ones and prices the money item from a balance.
class BossRewardCalculator {
public:
    static constexpr const char* PREF_CHEAT_COUNTER = "CheatCounter";

    BossRewardCalculator(ItemsCollection* itemsCollection, const CheatUpInfo& cheatUpInfo);

    BossRewardItemInfo GetBossRewardItemInfo(const std::vector<PlayerItem*>& itemsExcluded) const;
    int GetRewardItemCost(int totalMoney) const;

    int CheatCounter() const;
    void SetCheatCounter(int value);

private:
    bool NeedCheatUp() const;
    static int CheatCostUp(int playerMoney);
    static int CheatCostDown(int playerMoney);
    static int RoundDownToHundreds(int numberToRound);

    ItemsCollection* itemsCollection;
    CheatUpInfo cheatUpInfo;  // its levels sorted ascending
};

/// The boss reward's items and price, as the reward screens ask for them.
class BossReward : public Component {
public:
    static void Describe(Type<BossReward>& type);

    static constexpr const char* PREF_BOSS_REWARD = "BossReward";

    Ref<ItemsCollection> itemsCollection;
    Ref<UICurrencyNode2> currencySource;
    CheatUpInfo cheatUpInfo;
    Ref<PlayerItem> FirstRewardForMoney;
    Ref<PlayerItem> FirstRewardForRewardVideo;

    void Init();
    BossRewardItemInfo GetRewards();
    int GetItemPrice();
    int GetItemPrice(int totalMoney);
    int CheatCounter() const { return rewardCalculator->CheatCounter(); }
    void SetCheatCounter(int value) { rewardCalculator->SetCheatCounter(value); }
    void SetItemForMoneyShowed(PlayerItem* item);

private:
    std::unique_ptr<BossRewardCalculator> rewardCalculator;
};

}  // namespace tf
