/*
 * Drives a run's inventory through its public calls and checks both the slots in the scene and the
 * keys in the preference store, which have to agree after a purchase and may differ after a clear.
 * Most tests share a fixture with a built level and a live `PlayerInventory`. The last one
 * restarts the application with its own data folder instead, so that it can read the tracked
 * events back from disk.
 */
#include "player/inventory/player_inventory.h"

#include "economy/offers/ui_shop_widget.h"
#include "engine/application.h"
#include "engine/prefs/pref_store.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/level_pack.h"
#include "flow/levels/levels_flow.h"
#include "flow/levels/location_settings.h"
#include "items_fixture.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/consumable_items.h"
#include "player/inventory/player_item.h"
#include "player/inventory/player_weapon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tf {
namespace {

PrefStore& Prefs() {
    return Application::Get().prefs();
}

// An empty slot becomes "-", so a comparison checks the position of each item as well as its
// presence.
std::vector<std::string> SlotIds(const std::vector<PlayerInventorySlot>& slots) {
    std::vector<std::string> ids;
    for (const PlayerInventorySlot& slot : slots) ids.push_back(slot.item ? slot.item->id : "-");
    return ids;
}

class InventoryTest : public testing::ItemsTest {
protected:
    // The level has to be built and stepped before `GameConnector` is asked for the stats handler,
    // whose scene then receives the inventory. The final assertion matters because the code under
    // test can reach the inventory through its static instance, which must be this one.
    void SetUp() override {
        ItemsTest::SetUp();
        BuildLevel();
        Step(2);
        stats = GameConnector::PlayerStats();
        inventory = &SceneObject::Create("Inventory", stats->object().scene()).Add<PlayerInventory>();
        inventory->itemsCollection = catalogue;
        Step();
        ASSERT_EQ(PlayerInventory::instance().get(), inventory);
    }

    /// A level manager at level `level` of a tutorial pack of three levels.
    void AtLevel(int level) {
        // Call this at most once in a test: it appends to the flow's level list and replaces the
        // pack that an earlier entry would refer to. The refs point at objects held by the
        // fixture, which keeps them alive for the whole test.
        location_ = std::make_unique<LocationSettings>();
        pack_ = std::make_unique<LevelPack>();
        pack_->levelsQueue.resize(3);
        flow_.tutorLocationPack.location = Ref<LocationSettings>(location_.get());
        flow_.tutorLocationPack.levels.push_back(Ref<LevelPack>(pack_.get()));
        Prefs().SetInt("G_Current_Level", level);
        SceneObject& object = SceneObject::Create("Flow", stats->object().scene());
        // The object stays inactive while the manager is added, so `levelsFlow` is already set
        // when activation wakes it.
        object.SetActive(false);
        object.Add<LevelManager>().levelsFlow = Ref<LevelsFlow>(&flow_);
        object.SetActive(true);
    }

    PlayerStatsHandler* stats = nullptr;
    PlayerInventory* inventory = nullptr;

private:
    std::unique_ptr<LocationSettings> location_;
    std::unique_ptr<LevelPack> pack_;
    LevelsFlow flow_;
};

// `cardChosen` is static and outlives a single test, so it is set to false first; otherwise the
// later check could pass on a leftover value.
TEST_F(InventoryTest, ABoughtWeaponTakesTheSecondarySlotIsAnnouncedAndSaved) {
    std::vector<PlayerWeapon*> acquired;
    inventory->OnWeaponAquired.Add(*stats, [&](PlayerWeapon* weapon) { acquired.push_back(weapon); });
    *UIShopWidget::cardChosen = false;
    inventory->ApplyItem(&Get("B"));
    EXPECT_TRUE(*UIShopWidget::cardChosen) << "the next item of this screen counts as a further pick";
    EXPECT_EQ(inventory->GetSecondaryWeaponSlot().GetItem(), &Get("B"));
    EXPECT_EQ(acquired, (std::vector<PlayerWeapon*>{&Get<PlayerWeapon>("B")}));
    EXPECT_EQ(Prefs().GetString("G_Inv_SecondaryWeapon"), "B");
    // The fallback differs from the expected value, so a key that was never written fails here.
    EXPECT_EQ(Prefs().GetString("G_Inv_Perk_9", "unset"), "") << "every slot is written";
}

// P and Q take slots 0 and 1, and the loop fills the rest with further copies of P, which shows
// that a perk already held may be taken again.
TEST_F(InventoryTest, PerksFillTheFirstFreeSlotAndAFullInventoryStillSaves) {
    inventory->ApplyItem(&Get("P"));
    inventory->ApplyItem(&Get("Q"));
    EXPECT_EQ(SlotIds(inventory->perksSlots)[1], "Q");
    for (int i = 2; i < PlayerInventory::MAX_PERK_SLOTS; ++i) inventory->ApplyItem(&Get("P"));
    EXPECT_FALSE(inventory->HasFreePerkSlots());
    // With the slots full, the last Q finds no place. Removing a stored key first makes the save
    // visible: the key can only come back if `ApplyItem` writes the slots again.
    Prefs().DeleteKey("G_Inv_Perk_0");
    inventory->ApplyItem(&Get("Q"));
    EXPECT_EQ(Prefs().GetString("G_Inv_Perk_0"), "P") << "saved although nothing was stored";
    // A null result is how a full set of perk slots is reported, so callers have to check it.
    EXPECT_EQ(inventory->GetTargetSlot(&Get("P")), nullptr);
}

// Saved perk indices 0 and 5 come back in slots 0 and 1, and the unknown id at index 6 is dropped
// without taking a slot. Upgrades close up the same way: A2 is saved at index 1 and returns in
// slot 0.
TEST_F(InventoryTest, LoadingRebuildsTheRunAndClosesGapsInThePerkSlots) {
    Prefs().SetString("G_Inv_SecondaryWeapon", "B");
    Prefs().SetString("G_Inv_Perk_0", "P");
    Prefs().SetString("G_Inv_Perk_5", "Q");
    Prefs().SetString("G_Inv_Perk_6", "gone");  // no longer in the catalogue
    Prefs().SetString("G_Inv_WeaponUpgrades_1", "A2");
    inventory->Load();
    EXPECT_EQ(inventory->GetSecondaryWeaponSlot().GetItem(), &Get("B"));
    EXPECT_EQ(SlotIds(inventory->perksSlots),
              (std::vector<std::string>{"P", "Q", "-", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(SlotIds(inventory->upgradesSlots), (std::vector<std::string>{"A2", "-"}));
    EXPECT_TRUE(inventory->HasWeaponUpgrade());
}

// Health goes from 5 to 8 with H1, then H2 would give 14 and is held at the level's `healthMax` of
// 10. Armour goes from 0 to 2. The stored "kept" acts as a marker: the secondary slot in the scene
// is empty, so a save would overwrite it.
TEST_F(InventoryTest, HealthArmourAndMoneyActAtOnceWithoutRewritingTheRun) {
    stats->health = 5;
    stats->armor = 0;
    Prefs().SetString("G_Inv_SecondaryWeapon", "kept");
    inventory->ApplyItem(&Get("H1"));
    inventory->ApplyItem(&Get("R"));
    EXPECT_FLOAT_EQ(stats->health, 8);
    EXPECT_FLOAT_EQ(stats->armor, 2);
    inventory->ApplyItem(&Get("H2"));
    EXPECT_FLOAT_EQ(stats->health, 10) << "capped at the maximum";
    EXPECT_EQ(Prefs().GetString("G_Inv_SecondaryWeapon"), "kept");
}

// The level that `BuildLevel` makes has no menu object for money. Any exception type satisfies the
// check.
TEST_F(InventoryTest, AMoneyItemInALevelWithoutItsMenuFailsAsAFaultNotACrash) {
    EXPECT_ANY_THROW(inventory->ApplyItem(&Get("M")));
}

// `Clear` removes the stored state of the run. Weapon levels and unlocks must survive it because
// they carry over from one run to the next.
TEST_F(InventoryTest, ClearingForgetsTheRunButNotUnlocksOrWeaponLevels) {
    inventory->ApplyItem(&Get("B"));
    inventory->ApplyItem(&Get("A1"));
    PlayerInventory::SaveHealth(4, 1);
    PlayerInventory::SaveAmmo(6);
    Get<PlayerWeapon>("A").SetLevel(2);
    Get("B").Unlock();
    inventory->Clear();
    for (const char* key :
         {"G_Inv_DefaultWeapon", "G_Inv_SecondaryWeapon", "G_Inv_Perk_0", "G_Inv_Perk_9", "G_Inv_WeaponUpgrades_0",
          "G_Inv_WeaponUpgrades_1", "G_Health", "G_Armor", "G_Ammo", "G_ProposalN", "G_ProposalLvl"})
        EXPECT_FALSE(Prefs().HasKey(key)) << key;
    EXPECT_EQ(Get<PlayerWeapon>("A").Level(), 2);
    EXPECT_TRUE(Get("B").IsUnlocked());
    EXPECT_EQ(PlayerInventory::GetAmmo(), 0);
    float health = 0, armor = 0;
    // The first two arguments are the values to use when nothing is stored. Both outputs start at
    // 0, so the 10 has to come from that fallback.
    PlayerInventory::GetHealth(10, 0, health, armor);
    EXPECT_FLOAT_EQ(health, 10);
    EXPECT_FLOAT_EQ(armor, 0);
    EXPECT_EQ(inventory->GetSecondaryWeaponSlot().GetItem(), &Get("B")) << "the scene's slots stay";
}

// Upgrades go together with the weapon, both from the slots and from the store, although only the
// weapon slot is named in the call.
TEST_F(InventoryTest, ThrowingTheWeaponAwayEmptiesItsSlotAndTheUpgrades) {
    inventory->ApplyItem(&Get("B"));
    inventory->ApplyItem(&Get("A1"));
    inventory->ClearSecondaryWeaponSlot();
    EXPECT_EQ(inventory->GetSecondaryWeaponSlot().GetItem(), nullptr);
    EXPECT_FALSE(inventory->HasWeaponUpgrade());
    EXPECT_FALSE(Prefs().HasKey("G_Inv_SecondaryWeapon"));
    EXPECT_FALSE(Prefs().HasKey("G_Inv_WeaponUpgrades_0"));
}

// The offer calls are static and work out the current level for themselves, so a level manager has
// to exist first. Two saves at level 1 leave level 1 with a count of 2; the outputs come in that
// order, level before count.
TEST_F(InventoryTest, AnOfferIsUniqueUntilOneIsRecordedAtThisLevel) {
    AtLevel(1);
    EXPECT_TRUE(PlayerInventory::isProposalUnique());
    PlayerInventory::SaveProposal();
    PlayerInventory::SaveProposal();
    EXPECT_FALSE(PlayerInventory::isProposalUnique());
    int lvl = 0, n = 0;
    PlayerInventory::GetProposal(lvl, n);
    EXPECT_EQ(lvl, 1);
    EXPECT_EQ(n, 2);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

using InventoryAnalyticsTest = testing::ItemsTest;

// `ApplyItem` picks the event name from `cardChosen` and then sets it. B is taken while it is
// false and gives "buy_B"; P follows while it is true and gives "rewardedbuy_P".
TEST_F(InventoryAnalyticsTest, TheFirstItemTakenOnAnOfferScreenIsABuyAndEveryLaterOneARewardedBuy) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tf_inventory_analytics";
    // Events left by an interrupted run would otherwise be counted with the new ones.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    AppOptions options;
    options.dataDir = folder;
    Restart(options);
    PlayerInventory& inventory = Make("Inventory").Add<PlayerInventory>();
    // Loaded again because the fixture's `catalogue` pointer dates from before the restart.
    inventory.itemsCollection = &Assets::Load<ItemsCollection>("items/catalogue");
    *UIShopWidget::cardChosen = false;  // the offer screen built its cards
    inventory.ApplyItem(&Get("B"));
    inventory.ApplyItem(&Get("P"));
    // The file is read while the application is still running, so the test also relies on events
    // reaching the disk as they are tracked. Whole lines are compared, including key order and
    // spacing.
    std::ifstream file(folder / "events.jsonl");
    std::vector<std::string> tracked;
    for (std::string line; std::getline(file, line);)
        if (line.find("\"TrackEvent\"") != std::string::npos) tracked.push_back(line);
    EXPECT_EQ(tracked,
              (std::vector<std::string>{R"({"sdk": "publisher", "call": "TrackEvent", "args": ["buy_B"]})",
                                        R"({"sdk": "publisher", "call": "TrackEvent", "args": ["rewardedbuy_P"]})"}));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tf
