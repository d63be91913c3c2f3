/*
 * Writes item templates, a cost table and a catalogue as YAML content, then loads the catalogue,
 * so that derived tests handle real item components without having to build a level. The catalogue
 * names each item by template path and component type, so an item added here needs both its own
 * template and a catalogue entry before the inventory can offer it. `Get` reaches the template's
 * own component, the one tests expect to find in the inventory's slots.
 */
#pragma once

#include "engine/content/asset.h"
#include "engine/content/templates.h"
#include "engine/scene/scene_object.h"
#include "player/inventory/items_collection.h"
#include "player/player_fixture.h"

#include <string>

namespace tf::testing {

/// A small catalogue: weapons A (upgrades A1, A2) and B, perks P and Q, health items H1 and H2,
/// armour R and money M. A, H1, R and M are unlocked by default. `BuildLevel` adds the agent.
class ItemsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Item("A", "PlayerWeapon", "unlockedByDefault: true, ammoFromLevels: [6, 9, 12]");
        Item("A1", "PlayerWeaponUpgrade", "");
        Item("A2", "PlayerWeaponUpgrade", "");
        Item("B", "PlayerWeapon", "");
        Item("P", "PlayerPerk", "");
        Item("Q", "PlayerPerk", "");
        Item("H1", "PlayerHealthItem", "unlockedByDefault: true, healthGain: 3");
        Item("H2", "PlayerHealthItem", "healthGain: 6");
        Item("R", "PlayerArmorItem", "unlockedByDefault: true, armorGain: 2");
        Item("M", "PlayerMoneyItem", "unlockedByDefault: true, possibleMoney: [5]");
        WriteContent("items/costs.yaml", R"(
            type: ItemsCostDataSO
            CostData: {data: [{id: A, cost: 30}, {id: "", cost: -1}]}
        )");
        WriteContent("items/catalogue.yaml", R"(
            type: ItemsCollection
            itemsCostDataSO: items/costs
            perks: ["@templates/items/P:PlayerPerk", "@templates/items/Q:PlayerPerk"]
            healthKits: ["@templates/items/H1:PlayerHealthItem", "@templates/items/H2:PlayerHealthItem"]
            armor: "@templates/items/R:PlayerArmorItem"
            money: "@templates/items/M:PlayerMoneyItem"
            weapons:
              - {weapon: "@templates/items/A:PlayerWeapon",
                 upgrades: ["@templates/items/A1:PlayerWeaponUpgrade", "@templates/items/A2:PlayerWeaponUpgrade"]}
              - {weapon: "@templates/items/B:PlayerWeapon"}
        )");
        catalogue = &Assets::Load<ItemsCollection>("items/catalogue");
    }

    // Both dereferences are unchecked: the id must have a template and `T` must be a component on
    // it. The default `PlayerItem` serves where the kind of item does not matter.
    template <class T = PlayerItem>
    T& Get(const std::string& id) {
        return *Templates::Get("templates/items/" + id).Get<T>();
    }

    ItemsCollection* catalogue = nullptr;

private:
    // `Item("H2", "PlayerHealthItem", "healthGain: 6")` writes the component entry `{type:
    // PlayerHealthItem, id: H2, healthGain: 6}`. The separator is added only when there are
    // fields.
    void Item(const std::string& id, const std::string& type, const std::string& fields) {
        WriteContent("templates/items/" + id + ".yaml",
                     "components:\n  - {type: " + type + ", id: " + id + (fields.empty() ? "" : ", " + fields) + "}\n");
    }
};

}  // namespace tf::testing
