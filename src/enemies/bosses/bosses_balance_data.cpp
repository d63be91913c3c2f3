/*
 * Holds the boss balance rows and reads them from JSON text. The described fields and the parser's
 * keys carry the same names but are listed separately, so a new value has to be added to both.
 * Parsing is strict about the shape of the table and the kind of each value, but lenient about
 * values left out.
 */
#include "enemies/bosses/bosses_balance_data.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/json/json.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tf {

void BossBalanceData::Describe(Type<BossBalanceData>& type) {
    type.Field("damage", &BossBalanceData::damage);
    type.Field("visionDistance", &BossBalanceData::visionDistance);
    type.Field("visionAngle", &BossBalanceData::visionAngle);
    type.Field("rotationTime", &BossBalanceData::rotationTime);
    type.Field("lookTime", &BossBalanceData::lookTime);
    type.Field("walkSpeedBase", &BossBalanceData::walkSpeedBase);
}

void BossesBalanceData::Describe(Type<BossesBalanceData>& type) {
    type.Field("bossBalanceData", &BossesBalanceData::bossBalanceData);
}

void BossesBalanceDataSO::Describe(Type<BossesBalanceDataSO>& type) {
    type.Field("bossesBalanceData", &BossesBalanceDataSO::bossesBalanceData);
}

namespace {

// A missing key and an explicit null both give 0, while a value of another kind, such as the
// string "5", throws and names the key.
float NumberAt(const Json& row, std::string_view key) {
    const Json* value = row.Find(key);
    if (!value || value->IsNull()) return 0;
    if (!value->IsNumber()) throw JsonError(fmt::format("\"{}\" is a {}, not a number", key, value->KindName()));
    return static_cast<float>(*value->AsNumber());
}

}  // namespace

BossesBalanceData BossesBalanceData::FromJson(std::string_view text) {
    const Json json = Json::Parse(text);
    const Json* rows = json.Find("bossBalanceData");
    if (!json.IsObject() || !rows || !rows->IsArray())
        throw JsonError("expected an object whose \"bossBalanceData\" is a list of rows");
    // Rows collect in a local table, so a throw on a later row discards the earlier ones and the
    // caller never gets half a table. Order is kept, because rows are addressed by position.
    BossesBalanceData table;
    for (const Json& row : rows->elements()) {
        if (!row.IsObject()) throw JsonError("a row of \"bossBalanceData\" is not an object");
        BossBalanceData data;
        data.damage = NumberAt(row, "damage");
        data.visionDistance = NumberAt(row, "visionDistance");
        data.visionAngle = NumberAt(row, "visionAngle");
        data.rotationTime = NumberAt(row, "rotationTime");
        data.lookTime = NumberAt(row, "lookTime");
        data.walkSpeedBase = NumberAt(row, "walkSpeedBase");
        table.bossBalanceData.push_back(data);
    }
    return table;
}

const BossBalanceData& BossesBalanceData::GetData(int i) const {
    // With three rows, 0 to 2 pass while -1 and 3 throw; an empty table rejects every position.
    // The returned reference points into the vector, so it must not be kept across changes to the
    // rows.
    if (i < 0 || static_cast<std::size_t>(i) >= bossBalanceData.size())
        throw std::out_of_range(fmt::format("no balance row {} in a table of {}", i, bossBalanceData.size()));
    return bossBalanceData[static_cast<std::size_t>(i)];
}

}  // namespace tf
