/*
 * Prices are looked up by walking the rows in order and handed back as copies, so changing a
 * result leaves the table as it was. Tables can also be built from JSON text, where one bad row
 * rejects the whole text rather than leaving a gap in the prices.
 */
#include "player/inventory/item_cost_data.h"

#include "engine/core/codec.h"
#include "player/inventory/json_table.h"

namespace tf {

void ItemCostData::Describe(Type<ItemCostData>& type) {
    type.Field("id", &ItemCostData::id);
    type.Field("cost", &ItemCostData::cost);
}

void ItemsCostData::Describe(Type<ItemsCostData>& type) {
    type.Field("data", &ItemsCostData::data);
}

ItemCostData ItemsCostData::GetCostDataById(std::string_view id) const {
    for (const ItemCostData& row : data)
        if (row.id == id) return row;
    return {};
}

std::optional<ItemsCostData> ItemsCostData::FromJson(std::string_view text) {
    const std::optional<Json> rows = ReadTableList(text, "data");
    if (!rows) return std::nullopt;
    ItemsCostData table;
    for (const Json& row : rows->elements()) {
        const Json* id = row.IsObject() ? row.Find("id") : nullptr;
        const Json* cost = row.IsObject() ? row.Find("cost") : nullptr;
        // Both values must be proven present here, since the next line dereferences them.
        if (!id || !id->IsString() || !cost || !cost->AsInteger<int>()) return std::nullopt;
        table.data.emplace_back(*id->AsString(), *cost->AsInteger<int>());
    }
    return table;
}

void ItemsCostDataSO::Describe(Type<ItemsCostDataSO>& type) {
    type.Field("CostData", &ItemsCostDataSO::costData);
}

}  // namespace tf
