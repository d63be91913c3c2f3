/*
 * Checks that the ammunition and cost tables read their JSON form strictly and answer lookups
 * predictably. `FromJson` gives an empty result for text of the wrong shape, so callers test it
 * before use. Lookups take the first matching entry.
 */
#include "player/inventory/item_cost_data.h"
#include "player/inventory/weapons_ammo_data.h"

#include "engine/content/asset.h"
#include "engine/platform/device.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class TablesTest : public testing::GameTest {};

// A missing weapon gives null, while "rifle", listed without levels, gives a list that is empty
// but not null. Callers have to tell these two apart.
TEST_F(TablesTest, AmmoTableReadsItsJsonFormAndFindsTheFirstEntryOfAWeapon) {
    const auto table = WeaponsAmmoData::FromJson(
        R"({"WeaponAmmoData": [{"WeaponId": "pistol", "AmmoPerLevelData": [6, 9, 12]},
                               {"WeaponId": "pistol", "AmmoPerLevelData": [1]},
                               {"WeaponId": "rifle", "AmmoPerLevelData": []}]})");
    ASSERT_TRUE(table);
    ASSERT_NE(table->GetAmmoInfoByWeaponId("pistol"), nullptr);
    EXPECT_EQ(*table->GetAmmoInfoByWeaponId("pistol"), (std::vector<int>{6, 9, 12}));
    EXPECT_TRUE(table->GetAmmoInfoByWeaponId("rifle")->empty());
    EXPECT_EQ(table->GetAmmoInfoByWeaponId("Pistol"), nullptr) << "identifiers are case-sensitive";
}

// The cases go from text that is no JSON at all to the right shape with one wrong type inside,
// such as a number as `WeaponId` or 1.5 rounds.
TEST_F(TablesTest, AmmoTableRefusesTextOfAnotherForm) {
    for (const char* text : {"", "not json", "[]", R"({"data": []})", R"({"WeaponAmmoData": [{"WeaponId": 3}]})",
                             R"({"WeaponAmmoData": [{"WeaponId": "a", "AmmoPerLevelData": [1.5]}]})"})
        EXPECT_FALSE(WeaponsAmmoData::FromJson(text)) << text;
}

TEST_F(TablesTest, AmmoAssetGoesToTheClipboardAsTheJsonItReadsBack) {
    WriteContent("items/ammo.yaml", R"(
        type: WeaponAmmoDataSO
        WeaponsAmmoData:
          WeaponAmmoData:
            - {WeaponId: pistol, AmmoPerLevelData: [6, 9]}
    )");
    Assets::Load<WeaponAmmoDataSO>("items/ammo").ToClipboard();
    const auto back = WeaponsAmmoData::FromJson(Device::Clipboard());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back->GetAmmoInfoByWeaponId("pistol"), (std::vector<int>{6, 9}));
}

// The duplicate "a" yields 5, from the first row, not 7.
TEST_F(TablesTest, CostTableGivesTheFirstRowOrAnEmptyOne) {
    const auto table = ItemsCostData::FromJson(R"({"data": [{"id": "a", "cost": 5}, {"id": "a", "cost": 7}]})");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetCostDataById("a").Cost(), 5);
    const ItemCostData missing = table->GetCostDataById("b");
    EXPECT_EQ(missing.Id(), "");
    EXPECT_EQ(missing.Cost(), 0) << "the empty row is not the default row";
    EXPECT_FALSE(missing == ItemCostData::DefaultValue());
    // A cost given as text is refused, even when it would read as a number.
    EXPECT_FALSE(ItemsCostData::FromJson(R"({"data": [{"id": "a", "cost": "5"}]})"));
}

}  // namespace
}  // namespace tf
