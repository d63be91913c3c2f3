#pragma once

#include "engine/content/asset.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tf {

template <class T>
class Type;

/// The gold that watching an advertisement pays on the boss reward screen, up to a contract.
struct BossRewardAdGoldItem {
    static void Describe(Type<BossRewardAdGoldItem>& type);

    int MaxContract = 0;
    int GoldCount = 0;
};

/// The table of advertisement gold by contract. It keeps the list it was made from, not a copy, so
/// that the built-in table and the one in force share their rows.
class BossRewardAdGoldItems {
public:
    static void Describe(Type<BossRewardAdGoldItems>& type);

    BossRewardAdGoldItems() : items(std::make_shared<std::vector<BossRewardAdGoldItem>>()) {}
    explicit BossRewardAdGoldItems(std::shared_ptr<std::vector<BossRewardAdGoldItem>> list) : items(std::move(list)) {}

    /// Reads the remote form, `{"items": [{"MaxContract": 3, "GoldCount": 100}, ...]}`. Throws
    /// `JsonError` for text that is not JSON or not of this form.
    static BossRewardAdGoldItems FromJson(std::string_view text);

    const std::vector<BossRewardAdGoldItem>& Items() const { return *items; }

    std::shared_ptr<std::vector<BossRewardAdGoldItem>> items;
};

/// The built-in table of advertisement gold, in force until the remote settings carry one.
class BossRewardAdGoldLevelsInfoSO : public Asset {
public:
    static void Describe(Type<BossRewardAdGoldLevelsInfoSO>& type);

    BossRewardAdGoldItems Data;
};

}  // namespace tf
