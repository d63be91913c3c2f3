/*
 * Checks how offer cards are chosen, priced, taken and reported, against the live objects of a
 * played level. The tests set the player's stats and balance through singletons, then either ask
 * ProposalManager for its decision or fill a ShopPool and hand it to the proposal screen. Once a
 * screen has appeared, game time is stepped before its buttons or cards are clicked. Results are
 * read back from the stats, the screen's own report and the event log on disk.
 */
#include "economy/offers/proposal_manager.h"
#include "economy/offers/ui_proposal_card.h"
#include "economy/offers/ui_proposal_screen.h"
#include "economy/offers/ui_shop_widget.h"
#include "engine/prefs/pref_store.h"
#include "flow/services/remote_config_initter.h"
#include "integration/road_fixture.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/consumable_items.h"
#include "player/inventory/items_collection.h"
#include "player/inventory/player_inventory.h"
#include "player/weapons/attacker_module.h"
#include "ui/hud/ui_connector.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace tf {
namespace {

using Kind = ProposalManager::ItemGeneralType;

const std::string kRoom = testing::RoadLevel(R"(
    #######
    #.....#
    #.....#
    #######
)");

/// The offer rules on the game's own catalogue, in a played level.
class OfferRules : public testing::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        PlayLevel("rules", kRoom);
    }
    ProposalManager& Offers() { return *ProposalManager::instance(); }
    PlayerInventory& Inventory() { return *PlayerInventory::instance(); }
    PlayerStatsHandler& Stats() { return *GameConnector::PlayerStats(); }
    ItemsCollection& Catalogue() { return *Offers().itemCollection; }
    std::array<Kind, 3> Kinds(float heal = 2.4f, float armor = 2.4f) {
        return Offers().GetItemTypes(Inventory(), heal, armor);
    }
    // Reads the whole log again at each call, so it sees what has been written up to then. A file
    // that can't be opened gives an empty string, not an error.
    std::string Events() {
        std::ifstream file(options_.dataDir / "events.jsonl");
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

TEST_F(OfferRules, CardsFollowWhatTheAgentLacks) {
    // 2.7 times 2.4 is 6.48, so a gap of 8 is deep enough to give the first two cards to health.
    Stats().health = Stats().healthMax - 8;  // deeper than 2.7 tolerances of 2.4
    EXPECT_EQ(Kinds()[0], Kind::Health);
    EXPECT_EQ(Kinds()[1], Kind::Health);

    Stats().health = Stats().healthMax;
    Stats().armor = Stats().armorMax;
    // Whether a perk can be offered depends on the catalogue and the inventory, so it is asked
    // first and the expected first card follows from the answer.
    const bool perks = Offers().GetRandomPerk(Inventory()) != nullptr;
    EXPECT_EQ(Kinds()[0], perks ? Kind::Perk : Kind::Money);
    EXPECT_EQ(Kinds()[1], Kind::Money);

    Stats().armor = 0;  // a gap of 3 over a tolerance of 2.4
    // With a perk on offer the second card is left unchecked here, since armour is certain only
    // without one.
    if (!perks) {
        EXPECT_EQ(Kinds()[1], Kind::Armor) << "without a perk to offer, armour always";
    }
    EXPECT_EQ(Kinds(2.4f, 3.0f)[1], Kind::Money) << "a gap equal to the tolerance does not count";
}

TEST_F(OfferRules, TheThirdCardIsAWeaponOnlyFromTheSecondOfferOfARun) {
    if (GameConnector::PlayerAttacker()->HasUpgradableWeapon()) GTEST_SKIP() << "the first weapon is upgradable";
    EXPECT_EQ(Kinds()[2], Kind::Money);
    // One saved proposal is enough to turn the third card from money to weapon; nothing else
    // changes between the two checks.
    PlayerInventory::SaveProposal();
    EXPECT_EQ(Kinds()[2], Kind::Weapon);
}

TEST_F(OfferRules, PriceModesChooseAdvertisementsAndCatalogueprices) {
    struct Case {
        int mode;
        bool startRewarded, shopRewarded, forMoney;
    };
    for (const Case c : {Case{0, false, true, false}, Case{1, true, true, false}, Case{2, false, true, false},
                         Case{3, false, false, true}}) {
        // The accessor returns a reference to the setting itself, so this assignment changes what
        // the static queries below answer.
        RemoteConfigInitter::shopPriceMode() = c.mode;
        EXPECT_EQ(ProposalManager::GetRewardedState(false), c.startRewarded) << c.mode;
        EXPECT_EQ(ProposalManager::GetRewardedState(true), c.shopRewarded) << c.mode;
        EXPECT_EQ(ProposalManager::GetForMoneyState(), c.forMoney) << c.mode;
    }
    // The mode is not held by the fixture, so it is put back by hand. The loop uses EXPECT, not
    // ASSERT, so this line is reached even when a row fails.
    RemoteConfigInitter::shopPriceMode() = 0;
}

TEST_F(OfferRules, WithNothingToTakeTheScreenStillLeadsOn) {
    ShopPool empty;
    // The pool has three slots and no item in them, so no card can be picked to bring up the
    // continue button.
    empty.Build(3);
    UIProposalScreen& screen = *UIConnector::GetProposalScreen();
    int closed = 0;
    screen.OnClose.Add(screen, [&closed] { ++closed; });
    screen.Appear(empty, false, "start_proposal", false);
    StepSeconds(2);
    ASSERT_TRUE(screen.continueButton->object().activeInHierarchy());
    screen.continueButton->Click();
    // No frame passes between the two clicks, so the screen must ignore the second one by itself
    // for OnClose to fire once.
    screen.continueButton->Click();
    EXPECT_EQ(closed, 1);
}

TEST_F(OfferRules, AnItemPaidForIsGrantedEvenWhenThePlayerLeavesBeforeItLands) {
    ShopPool pool;
    pool.Build(3);
    pool.SetItem(0, Catalogue().GetHealthItem(0));
    pool.SetItem(1, Catalogue().GetArmorItem());
    UIProposalScreen& screen = *UIConnector::GetProposalScreen();
    screen.OnClose.Add(screen, [&screen] { screen.Close(); });
    app().prefs().SetInt("G_Money", 1000);
    // Starting from zero makes the armour value equal to what was granted, so a second grant would
    // show in the exact check below.
    Stats().armor = 0;
    screen.Appear(pool, true, "weapon_room1", false);
    StepSeconds(1.2f);
    UIProposalCardShop& armorCard = *screen.shopWidget->cards[1];
    armorCard.OnClick();
    // Leaves in the same frame as the pick, before any step could finish the card's animation.
    screen.OnCloseButton();
    EXPECT_GT(Stats().armor, 0) << "granted at once on leaving";
    // Gives a delayed grant time to arrive; the armour must still be a single gain afterwards.
    StepSeconds(1);
    EXPECT_EQ(Stats().armor, Catalogue().GetArmorItem()->ArmorGain()) << "and only once";
    const std::string events = Events();
    // The report is stored as a string inside a JSON line, so its quotes carry backslashes, which
    // the raw literal matches as they stand. Slot 2 got no item and is listed as None among the
    // offered.
    EXPECT_NE(
        events.find(
            R"({\"offered\":\"health_small+armor+None\",\"choosen_1\":\"armor\",\"choosen_2\":\"None\",\"choosen_3\":\"None\",\"get_type\":\"free_ads_ads\"})"),
        std::string::npos)
        << events;
}

TEST_F(OfferRules, TheShopClosedReportSortsTheTakenItems) {
    ShopPool pool;
    pool.Build(3);
    pool.SetItem(0, Catalogue().GetHealthItem(1));
    pool.SetItem(1, Catalogue().GetHealthItem(0));
    pool.SetItem(2, Catalogue().GetArmorItem());
    UIProposalScreen& screen = *UIConnector::GetProposalScreen();
    app().prefs().SetInt("G_Money", 1000);
    screen.Appear(pool, true, "weapon_room2", false);
    StepSeconds(1.2f);
    // Armour lies in the last slot yet is reported as choosen_1, so the number does not stand for
    // the slot.
    screen.shopWidget->cards[2]->OnClick();
    screen.shopWidget->cards[0]->OnClick();  // an advertisement card now: it is not taken at once
    StepSeconds(1);
    EXPECT_EQ(
        screen.ItemInfoJson(),
        R"({"offered":"health_big+health_small+armor","choosen_1":"armor","choosen_2":"None","choosen_3":"None","get_type":"free_ads_ads"})");
}

}  // namespace
}  // namespace tf
