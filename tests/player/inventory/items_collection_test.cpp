/*
 * Exercises the item catalogue built by the shared fixture: listing, lookup by id, prices, random
 * draws and the flags kept in the preference store. Draws depend on what is unlocked, on the
 * caller's exclusion list and on the ids last unlocked for an ad or for money. Where a draw is
 * random, the tests repeat it and look at the set of results, not at a single one.
 */
#include "player/inventory/items_collection.h"

#include "engine/application.h"
#include "engine/prefs/pref_store.h"
#include "items_fixture.h"
#include "player/inventory/consumable_items.h"
#include "player/inventory/player_item.h"
#include "player/inventory/player_weapon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tf {
namespace {

using CatalogueTest = testing::ItemsTest;

// Reduces the items to their ids in the same order, so a comparison checks the sequence as well as
// the content.
std::vector<std::string> Ids(const std::vector<PlayerItem*>& items) {
    std::vector<std::string> ids;
    for (PlayerItem* item : items) ids.push_back(item->id);
    return ids;
}

PrefStore& Prefs() {
    return Application::Get().prefs();
}

TEST_F(CatalogueTest, ListsWeaponsWithTheirUpgradesThenPerksHealthArmourAndMoney) {
    EXPECT_EQ(Ids(catalogue->GetAllItems()),
              (std::vector<std::string>{"A", "A1", "A2", "B", "P", "Q", "H1", "H2", "R", "M"}));
    EXPECT_EQ(Ids(catalogue->GetAllUnlockedItems()), (std::vector<std::string>{"A", "H1", "R", "M"}));
    EXPECT_EQ(catalogue->GetItemById("Q"), &Get("Q"));
    // An empty id finds nothing, so callers can pass an unset id but must handle the null.
    EXPECT_EQ(catalogue->GetItemById(""), nullptr);
    EXPECT_EQ(catalogue->GetItemById("a"), nullptr) << "identifiers are compared exactly";
    EXPECT_EQ(catalogue->GetWeaponById("A1"), nullptr) << "an upgrade is no weapon";
    EXPECT_EQ(catalogue->GetUpgradesById("A2"), &Get("A2"));
    EXPECT_TRUE(catalogue->IsPerk("P"));
    EXPECT_FALSE(catalogue->IsWeapon("P"));
    // The catalogue has two weapons, A and B, so index 7 becomes 7 % 2 = 1, which is B.
    EXPECT_EQ(catalogue->GetWeaponInArray(7), &Get("B")) << "the index wraps";
}

TEST_F(CatalogueTest, PricesComeFromTheTableAndAMissingRowCostsNothing) {
    EXPECT_EQ(catalogue->GetItemCost("A"), 30);
    EXPECT_EQ(catalogue->GetItemCost("B"), 0);
    EXPECT_EQ(catalogue->GetItemCost(""), 0) << "the row that stands for none";
}

TEST_F(CatalogueTest, WeaponDrawsExcludeLockedOnesAndExtendTheCallersList) {
    std::vector<PlayerWeapon*> exclude;
    // Only A is unlocked, so each of the ten draws must give it. Passing null means that nothing
    // is excluded by the caller.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(catalogue->GetRandomWeapon(nullptr, true), &Get<PlayerWeapon>("A"));
    EXPECT_EQ(catalogue->GetRandomWeapon(&exclude, true), &Get<PlayerWeapon>("A"));
    // The draw writes to the list it is given. A caller that reuses the list for another draw
    // carries these additions along.
    EXPECT_EQ(exclude, (std::vector<PlayerWeapon*>{&Get<PlayerWeapon>("B")})) << "the locked weapon was added";
    std::vector<PlayerWeapon*> all{&Get<PlayerWeapon>("A")};
    EXPECT_EQ(catalogue->GetRandomWeapon(&all, true), nullptr) << "nothing left";
}

TEST_F(CatalogueTest, TheLastUnlockedItemComesBackWhileAnyCandidateIsLeft) {
    // The saved id wins over the exclusion list as long as some weapon is left to draw: with B
    // excluded, A still remains. Once both are excluded the result is null, whatever is saved.
    Prefs().SetString(ItemsCollection::PREF_LastItemUnlockedForAd, "B");
    std::vector<PlayerWeapon*> exclude{&Get<PlayerWeapon>("B")};
    EXPECT_EQ(catalogue->GetRandomWeapon(&exclude), &Get<PlayerWeapon>("B")) << "even though it is excluded";
    std::vector<PlayerWeapon*> everything{&Get<PlayerWeapon>("A"), &Get<PlayerWeapon>("B")};
    EXPECT_EQ(catalogue->GetRandomWeapon(&everything), nullptr);

    // Q is a perk, so a weapon draw finds no match under the ad key and goes on to the money key.
    // The perk draw further down does take Q from the ad key.
    Prefs().SetString(ItemsCollection::PREF_LastItemUnlockedForAd, "Q");
    Prefs().SetString(ItemsCollection::PREF_LastItemUnlockedForMoney, "B");
    EXPECT_EQ(catalogue->GetRandomWeapon(nullptr, false), &Get<PlayerWeapon>("B")) << "the money key comes second";
    std::vector<PlayerPerk*> noPerks;
    EXPECT_EQ(catalogue->GetRandomPerk(&noPerks, false), &Get<PlayerPerk>("Q"));
    std::set<PlayerItem*> drawn;
    Prefs().SetString(ItemsCollection::PREF_LastItemUnlockedForMoney, "");
    // With false as the argument the draw is among locked weapons, and B is the only one.
    for (int i = 0; i < 40; ++i) drawn.insert(catalogue->GetRandomWeapon(nullptr, false));
    EXPECT_EQ(drawn.size(), 1u) << "a perk's id leaves weapon draws uniform among the locked weapon";
}

TEST_F(CatalogueTest, TheFirstHealthItemIsOfferedUntilTheSecondIsUnlocked) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(catalogue->GetRandomHealthItem(), &Get("H1"));
    Get("H2").Unlock();
    std::set<PlayerItem*> drawn;
    // Both items are candidates now. Forty draws make it very unlikely that a random choice misses
    // one of them.
    for (int i = 0; i < 40; ++i) drawn.insert(catalogue->GetRandomHealthItem());
    EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(CatalogueTest, AnUnlockFlagCountsOnlyWhenItIsExactlyOne) {
    PlayerItem& a = Get("A");
    EXPECT_TRUE(a.IsUnlocked());
    // Any stored number other than 1 counts as locked, even a larger one, and Unlock writes the 1
    // back over it.
    Prefs().SetInt("G_UnlockedA", 2);
    EXPECT_FALSE(a.IsUnlocked());
    a.Unlock();
    EXPECT_EQ(Prefs().GetInt("G_UnlockedA"), 1);
    EXPECT_TRUE(a.IsUnlocked());
}

TEST_F(CatalogueTest, ClearingTheCatalogueForgetsWeaponLevelsOnly) {
    Get<PlayerWeapon>("A").SetLevel(2);
    Get<PlayerWeapon>("B").SetLevel(1);
    // Removes the key itself and doesn't just store a zero, which is why HasKey is asked.
    Get<PlayerWeapon>("B").ClearInfo();
    EXPECT_FALSE(Prefs().HasKey("G_Weapon_Level_B"));
    EXPECT_EQ(Get<PlayerWeapon>("A").Level(), 2) << "other weapons keep theirs";
    // Unlocked only so that there is a flag that Clear has to leave alone.
    Get("H1").Unlock();
    catalogue->Clear();
    EXPECT_FALSE(Prefs().HasKey("G_Weapon_Level_A"));
    EXPECT_TRUE(Prefs().HasKey("G_UnlockedH1"));
}

}  // namespace
}  // namespace tf
