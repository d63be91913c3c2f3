/*
 * Reads the table of advertisement gold from content, through the Codec for its shared list, and
 * from remote JSON text, through FromJson. Either way the rows sit in a list held by shared
 * pointer, so plain copies of a table share them. FromJson keeps the rows in the order given,
 * without sorting them or checking their ranges.
 */
#include "economy/rewards/boss_reward_ad_gold.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/json/json.h"

#include <fmt/format.h>

namespace tf {

// The rows are content as a plain list; the shared holder is this table's own business.
template <>
struct Codec<std::shared_ptr<std::vector<BossRewardAdGoldItem>>> : ValueCodec {
    using List = std::vector<BossRewardAdGoldItem>;
    std::string Expected() const override { return CodecOf<List>().Expected(); }
    void Load(void* value, const Node& node, LoadContext& context) const override {
        auto& held = *static_cast<std::shared_ptr<List>*>(value);
        // An existing list is filled in place, so tables already sharing it see the loaded rows.
        if (!held) held = std::make_shared<List>();
        CodecOf<List>().Load(held.get(), node, context);
    }
    void Copy(void* target, const void* source, const CloneMap& map) const override {
        auto& to = *static_cast<std::shared_ptr<List>*>(target);
        const auto& from = *static_cast<const std::shared_ptr<List>*>(source);
        // Unlike a plain copy of the pointer, this gives the target a list of its own. A null
        // source still yields an empty list, since Items dereferences the pointer.
        to = std::make_shared<List>();
        if (from) CodecOf<List>().Copy(to.get(), from.get(), map);
    }
    void Visit(void*, FieldVisitor&) const override {}
};

void BossRewardAdGoldItem::Describe(Type<BossRewardAdGoldItem>& type) {
    type.Field("MaxContract", &BossRewardAdGoldItem::MaxContract);
    type.Field("GoldCount", &BossRewardAdGoldItem::GoldCount);
}

void BossRewardAdGoldItems::Describe(Type<BossRewardAdGoldItems>& type) {
    type.Field("items", &BossRewardAdGoldItems::items);
}

void BossRewardAdGoldLevelsInfoSO::Describe(Type<BossRewardAdGoldLevelsInfoSO>& type) {
    type.Field("Data", &BossRewardAdGoldLevelsInfoSO::Data);
}

namespace {

int IntegerAt(const Json& row, std::string_view key) {
    const Json* value = row.Find(key);
    // A missing key counts as 0, while a value that is present but not whole throws:
    // {"MaxContract": 3} gives a GoldCount of 0.
    if (!value) return 0;
    if (const auto whole = value->AsInteger<int>()) return *whole;
    throw JsonError(fmt::format("\"{}\" is not a whole number", key));
}

}  // namespace

BossRewardAdGoldItems BossRewardAdGoldItems::FromJson(std::string_view text) {
    const Json json = Json::Parse(text);
    const Json* rows = json.Find("items");
    if (!json.IsObject() || !rows || !rows->IsArray())
        throw JsonError("expected an object whose \"items\" is a list of rows");
    auto list = std::make_shared<std::vector<BossRewardAdGoldItem>>();
    for (const Json& row : rows->elements()) {
        if (!row.IsObject()) throw JsonError("a row of \"items\" is not an object");
        list->push_back({IntegerAt(row, "MaxContract"), IntegerAt(row, "GoldCount")});
    }
    return BossRewardAdGoldItems(std::move(list));
}

}  // namespace tf
