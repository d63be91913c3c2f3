/*
 * Keeps the catalogue of weapons with their upgrades, perks, health kits, armour and money, and
 * answers lookups, random draws and price questions from it. The draws by unlock state first turn
 * the wanted state into a list of exclusions, then pick from what is left, with an item remembered
 * in the preferences going before chance. Load, Save and Clear pass through StatefulItems, which
 * leaves out kits, armour and money. The returned pointers lead to the collection's own items, so
 * a change made through one shows in later lookups too.
 */
#include "player/inventory/items_collection.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/prefs/pref_store.h"
#include "player/inventory/consumable_items.h"
#include "player/inventory/player_item.h"
#include "player/inventory/player_weapon.h"

#include <algorithm>

namespace tf {
namespace {

template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

int UniformIndex(std::size_t count) {
    return Application::Get().random().Range(0, static_cast<int>(count));
}

}  // namespace

void ItemsCollection::WeaponWithUpgrades::Describe(Type<WeaponWithUpgrades>& type) {
    type.Field("weapon", &WeaponWithUpgrades::weapon).Required();
    type.Field("upgrades", &WeaponWithUpgrades::upgrades);
}

void ItemsCollection::Describe(Type<ItemsCollection>& type) {
    type.Field("itemsCostDataSO", &ItemsCollection::itemsCostDataSO);
    type.Field("perks", &ItemsCollection::perks);
    type.Field("healthKits", &ItemsCollection::healthKits);
    type.Field("armor", &ItemsCollection::armor);
    type.Field("money", &ItemsCollection::money);
    type.Field("weapons", &ItemsCollection::weapons);
}

// Unset references come along as null, armour and money included, so the callers below test each
// item. The order also decides which item GetItemById finds when two share an id: weapons and
// their upgrades come before perks, and perks before kits.
std::vector<PlayerItem*> ItemsCollection::GetAllItems() const {
    std::vector<PlayerItem*> items;
    for (const WeaponWithUpgrades& entry : weapons) {
        items.push_back(entry.weapon.get());
        for (const Ref<PlayerWeaponUpgrade>& upgrade : entry.upgrades) items.push_back(upgrade.get());
    }
    for (const Ref<PlayerPerk>& perk : perks) items.push_back(perk.get());
    for (const Ref<PlayerHealthItem>& kit : healthKits) items.push_back(kit.get());
    items.push_back(armor.get());
    items.push_back(money.get());
    return items;
}

std::vector<PlayerItem*> ItemsCollection::GetAllUnlockedItems() const {
    std::vector<PlayerItem*> unlocked;
    for (PlayerItem* item : GetAllItems())
        if (item && item->IsUnlocked()) unlocked.push_back(item);
    return unlocked;
}

PlayerItem* ItemsCollection::GetItemById(std::string_view itemId) const {
    // Without this, an item whose own id is empty would match.
    if (itemId.empty()) return nullptr;
    for (PlayerItem* item : GetAllItems())
        if (item && item->id == itemId) return item;
    return nullptr;
}

PlayerWeapon* ItemsCollection::GetWeaponById(std::string_view id) const {
    for (const WeaponWithUpgrades& entry : weapons)
        if (PlayerWeapon* weapon = entry.weapon.get(); weapon && weapon->id == id) return weapon;
    return nullptr;
}

PlayerPerk* ItemsCollection::GetPerkById(std::string_view id) const {
    for (const Ref<PlayerPerk>& perk : perks)
        if (perk && perk->id == id) return perk.get();
    return nullptr;
}

PlayerWeaponUpgrade* ItemsCollection::GetUpgradesById(std::string_view id) const {
    for (const WeaponWithUpgrades& entry : weapons)
        for (const Ref<PlayerWeaponUpgrade>& upgrade : entry.upgrades)
            if (upgrade && upgrade->id == id) return upgrade.get();
    return nullptr;
}

// The remainder in C++ keeps the sign of the index: with 4 weapons, -1 % 4 is -1, and adding 4
// gives 3, the last weapon; index 5 gives 1 + 4 = 5 and then 1. The list must hold at least one
// weapon, as its size is the divisor.
PlayerWeapon* ItemsCollection::GetWeaponInArray(int index) const {
    const int count = static_cast<int>(weapons.size());
    // A negative index wraps the same way as a positive one.
    return weapons[static_cast<std::size_t>(((index % count) + count) % count)].weapon.get();
}

PlayerArmorItem* ItemsCollection::GetArmorItem() const {
    return armor.get();
}

PlayerMoneyItem* ItemsCollection::GetMoneyItem() const {
    return money.get();
}

PlayerPerk* ItemsCollection::GetPerk(int i) const {
    return perks.at(static_cast<std::size_t>(i)).get();
}

PlayerHealthItem* ItemsCollection::GetHealthItem(int i) const {
    return healthKits.at(static_cast<std::size_t>(i)).get();
}

PlayerHealthItem* ItemsCollection::GetRandomHealthItem() const {
    // The second kit acts as the switch for the whole list: while it is locked, the first kit is
    // the answer. With fewer than two kits, at() throws.
    if (healthKits.at(1)->IsUnlocked())
        return healthKits[static_cast<std::size_t>(UniformIndex(healthKits.size()))].get();
    return healthKits.at(0).get();
}

// Weapons in the opposite state are added to the exclusions: with unlocked false, the unlocked
// ones go in and the locked ones can be drawn. A list given by the caller is filled in place and
// keeps these additions afterwards.
PlayerWeapon* ItemsCollection::GetRandomWeapon(std::vector<PlayerWeapon*>* exclude, bool unlocked) const {
    std::vector<PlayerWeapon*> own;
    std::vector<PlayerWeapon*>& list = exclude ? *exclude : own;
    for (const WeaponWithUpgrades& entry : weapons)
        if (entry.weapon && entry.weapon->IsUnlocked() != unlocked) list.push_back(entry.weapon.get());
    return GetRandomWeapon(&list);
}

PlayerWeapon* ItemsCollection::GetRandomWeapon(const std::vector<PlayerWeapon*>* exclude) const {
    const PrefStore& prefs = Application::Get().prefs();
    const std::string forAd = prefs.GetString(PREF_LastItemUnlockedForAd, "");
    const std::string forMoney = prefs.GetString(PREF_LastItemUnlockedForMoney, "");
    if (!exclude)
        return weapons.empty() ? nullptr : weapons[static_cast<std::size_t>(UniformIndex(weapons.size()))].weapon.get();

    std::vector<PlayerWeapon*> candidates;
    for (const WeaponWithUpgrades& entry : weapons) {
        PlayerWeapon* weapon = entry.weapon.get();
        // A weapon listed twice enters once, so it is no likelier to be drawn than the others.
        if (weapon && !Contains(*exclude, weapon) && !Contains(candidates, weapon)) candidates.push_back(weapon);
    }
    if (candidates.empty()) return nullptr;
    // The same preference can hold the id of a perk, for which GetWeaponById finds nothing. The
    // empty test is needed too, as a weapon without an id would match an empty string. The ad's
    // item goes before the money's.
    if (PlayerWeapon* last = GetWeaponById(forAd); last && !forAd.empty()) return last;
    if (PlayerWeapon* last = GetWeaponById(forMoney); last && !forMoney.empty()) return last;
    return candidates[static_cast<std::size_t>(UniformIndex(candidates.size()))];
}

PlayerPerk* ItemsCollection::GetRandomPerk(std::vector<PlayerPerk*>* exclude, bool unlocked) const {
    std::vector<PlayerPerk*> own;
    std::vector<PlayerPerk*>& list = exclude ? *exclude : own;
    for (const Ref<PlayerPerk>& perk : perks)
        if (perk && perk->IsUnlocked() != unlocked) list.push_back(perk.get());
    return DrawPerk(&list);
}

PlayerPerk* ItemsCollection::DrawPerk(const std::vector<PlayerPerk*>* exclude) const {
    const PrefStore& prefs = Application::Get().prefs();
    const std::string forAd = prefs.GetString(PREF_LastItemUnlockedForAd, "");
    const std::string forMoney = prefs.GetString(PREF_LastItemUnlockedForMoney, "");
    if (!exclude) return perks.empty() ? nullptr : perks[static_cast<std::size_t>(UniformIndex(perks.size()))].get();

    std::vector<PlayerPerk*> candidates;
    for (const Ref<PlayerPerk>& perk : perks)
        if (perk && !Contains(*exclude, perk.get()) && !Contains(candidates, perk.get()))
            candidates.push_back(perk.get());
    if (candidates.empty()) return nullptr;
    // Both preferences are shared with the weapon draw, so an id counts here only if it belongs to
    // a perk.
    if (!forAd.empty() && IsPerk(forAd)) return GetPerkById(forAd);
    if (!forMoney.empty() && IsPerk(forMoney)) return GetPerkById(forMoney);
    return candidates[static_cast<std::size_t>(UniformIndex(candidates.size()))];
}

PlayerWeaponUpgrade* ItemsCollection::GetWeaponUpgrade(const PlayerWeapon& playerWeapon) const {
    for (const WeaponWithUpgrades& entry : weapons) {
        // Matched by id, not by address, so a copy of the weapon finds its upgrades too. The first
        // entry that matches settles the result, even with no upgrades.
        if (!entry.weapon || entry.weapon->id != playerWeapon.id) continue;
        if (entry.upgrades.empty()) return nullptr;
        return entry.upgrades[static_cast<std::size_t>(UniformIndex(entry.upgrades.size()))].get();
    }
    return nullptr;
}

// An id without a row costs 0, the price of the empty row that the lookup gives back, so a caller
// cannot tell it from a free item.
int ItemsCollection::GetItemCost(std::string_view id) const {
    const ItemCostData row = itemsCostDataSO->costData.GetCostDataById(id);
    if (row == ItemCostData::DefaultValue()) return 0;
    return row.Cost();
}

std::vector<PlayerItem*> ItemsCollection::StatefulItems() const {
    std::vector<PlayerItem*> items;
    for (const WeaponWithUpgrades& entry : weapons) {
        if (entry.weapon) items.push_back(entry.weapon.get());
        for (const Ref<PlayerWeaponUpgrade>& upgrade : entry.upgrades)
            if (upgrade) items.push_back(upgrade.get());
    }
    for (const Ref<PlayerPerk>& perk : perks)
        if (perk) items.push_back(perk.get());
    return items;
}

// The const covers only the collection's own fields; the items it points to can still be changed.
void ItemsCollection::Load() const {
    for (PlayerItem* item : StatefulItems()) item->LoadInfo();
}

void ItemsCollection::Save() const {
    for (PlayerItem* item : StatefulItems()) item->SaveInfo();
}

void ItemsCollection::Clear() const {
    for (PlayerItem* item : StatefulItems()) item->ClearInfo();
}

}  // namespace tf
