#pragma once

#include "engine/content/asset.h"
#include "engine/core/type.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

/// One price row: an item's identifier and its price.
struct ItemCostData {
    static void Describe(Type<ItemCostData>& type);

    ItemCostData() = default;
    ItemCostData(std::string _id, int _cost) : id(std::move(_id)), cost(_cost) {}

    const std::string& Id() const { return id; }
    int Cost() const { return cost; }

    /// The row that stands for "no row": no id, price -1.
    static ItemCostData DefaultValue() { return {"", -1}; }
    bool operator==(const ItemCostData&) const = default;

    std::string id;
    int cost = 0;
};

/// A table of prices by item identifier.
struct ItemsCostData {
    static void Describe(Type<ItemsCostData>& type);

    ItemsCostData() = default;
    explicit ItemsCostData(std::vector<ItemCostData> rows) : data(std::move(rows)) {}

    const std::vector<ItemCostData>& Data() const { return data; }
    /// The first row with this id; an empty row (no id, price 0) when none has it.
    ItemCostData GetCostDataById(std::string_view id) const;

    /// Reads {"data": [{"id": "...", "cost": 100}, ...]}; nothing when the text is not that form.
    static std::optional<ItemsCostData> FromJson(std::string_view text);

    std::vector<ItemCostData> data;
};

/// The money-mode price table as a tuning asset.
class ItemsCostDataSO : public Asset {
public:
    static void Describe(Type<ItemsCostDataSO>& type);

    ItemsCostData costData;
};

}  // namespace tf
