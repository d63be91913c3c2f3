/*
 * Converts the magazine table between its in-memory form and JSON, and looks up a weapon's list in
 * it. ToJson and FromJson spell the same key names, so a name changed in one must change in the
 * other. ToClipboard exports the asset's table through ToJson.
 */
#include "player/inventory/weapons_ammo_data.h"

#include "engine/core/codec.h"
#include "engine/json/json.h"
#include "engine/platform/device.h"
#include "player/inventory/json_table.h"

namespace tf {

void WeaponAmmoData::Describe(Type<WeaponAmmoData>& type) {
    type.Field("WeaponId", &WeaponAmmoData::weaponId);
    type.Field("AmmoPerLevelData", &WeaponAmmoData::ammoPerLevelData);
}

void WeaponsAmmoData::Describe(Type<WeaponsAmmoData>& type) {
    type.Field("WeaponAmmoData", &WeaponsAmmoData::weaponAmmoData);
}

const std::vector<int>* WeaponsAmmoData::GetAmmoInfoByWeaponId(std::string_view weaponId) const {
    // The result points into this table's own storage, so it holds only while the table lives and
    // its entries stay unchanged. With duplicate ids the later entries are never reached.
    for (const WeaponAmmoData& entry : weaponAmmoData)
        if (entry.weaponId == weaponId) return &entry.ammoPerLevelData;
    return nullptr;
}

std::string WeaponsAmmoData::ToJson() const {
    Json list = Json::Array();
    for (const WeaponAmmoData& entry : weaponAmmoData) {
        Json levels = Json::Array();
        for (int ammo : entry.ammoPerLevelData) levels.Push(ammo);
        Json row = Json::Object();
        row.Set("WeaponId", entry.weaponId);
        row.Set("AmmoPerLevelData", std::move(levels));
        list.Push(std::move(row));
    }
    Json root = Json::Object();
    root.Set("WeaponAmmoData", std::move(list));
    return root.Dump();
}

std::optional<WeaponsAmmoData> WeaponsAmmoData::FromJson(std::string_view text) {
    const std::optional<Json> list = ReadTableList(text, "WeaponAmmoData");
    // A missing list is a failure, but an empty one passes and yields a table with no entries.
    if (!list) return std::nullopt;
    WeaponsAmmoData table;
    for (const Json& row : list->elements()) {
        const Json* id = row.IsObject() ? row.Find("WeaponId") : nullptr;
        const Json* levels = row.IsObject() ? row.Find("AmmoPerLevelData") : nullptr;
        if (!id || !id->IsString() || !levels || !levels->IsArray()) return std::nullopt;
        WeaponAmmoData entry;
        entry.weaponId = *id->AsString();
        for (const Json& level : levels->elements()) {
            std::optional<int> ammo = level.AsInteger<int>();
            // One unusable level rejects the whole table, just as a malformed row does, so a
            // caller never receives some weapons without the others.
            if (!ammo) return std::nullopt;
            entry.ammoPerLevelData.push_back(*ammo);
        }
        table.weaponAmmoData.push_back(std::move(entry));
    }
    return table;
}

void WeaponAmmoDataSO::Describe(Type<WeaponAmmoDataSO>& type) {
    type.Field("WeaponsAmmoData", &WeaponAmmoDataSO::weaponsAmmoData);
}

void WeaponAmmoDataSO::ToClipboard() const {
    Device::SetClipboard(weaponsAmmoData.ToJson());
}

}  // namespace tf
