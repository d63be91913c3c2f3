/*
 * Sets up three outfits as content and checks how OutfitsManager selects, unlocks, prices and
 * offers them. The selection and the ownership live in the preference store, while prices may be
 * replaced by a comma-separated remote list. Each test spawns its manager through Manager() after
 * the content is written, and the remote list must be set before the first price is read.
 */
#include "player/character/outfits.h"

#include "engine/application.h"
#include "engine/prefs/pref_store.h"
#include "flow/services/remote_config_initter.h"
#include "player/player_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class OutfitsTest : public testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Each outfit plays one part: classic is owned from the start, hood is sold for money, and
        // suit has a buy type that keeps it out of the money offer.
        Outfit("classic", "price: 0\n    availableByDefault: true");
        Outfit("hood", "price: 100");
        Outfit("suit", "price: 200\n    buyType: 1");
        WriteContent("player/outfits.yaml",
                     "type: OutfitsContainer\n"
                     "skins: ['@templates/outfits/classic', '@templates/outfits/hood', '@templates/outfits/suit']\n");
    }
    // The fields are spliced into the PlayerSkin entry as they are, so a second field must bring
    // its own newline and four spaces of indent.
    void Outfit(const std::string& id, const std::string& fields) {
        WriteContent("templates/outfits/" + id + ".yaml",
                     "components:\n  - type: PlayerSkin\n    bodySkin: Body\n    " + fields +
                         "\nchildren:\n  - name: Body\n    components: "
                         "[{type: BodySkin, skinId: " +
                         id + "}]\n");
    }
    OutfitsManager& Manager() {
        SceneObject& object = Spawn("name: Outfits\ncomponents: [{type: OutfitsManager, container: player/outfits}]");
        return *object.Get<OutfitsManager>();
    }
    // Goes through Price() and not the price field, because reading a price is what makes the
    // manager apply the remote list.
    std::vector<int> Prices(OutfitsManager& manager) {
        std::vector<int> prices;
        for (const Ref<PlayerSkin>& skin : manager.GetSkins()) prices.push_back(skin->Price());
        return prices;
    }
    PrefStore& prefs() { return app().prefs(); }
};

TEST_F(OutfitsTest, TheFirstOutfitIsWornUntilAnotherIsChosenOrWhenTheSavedOneIsGone) {
    OutfitsManager& manager = Manager();
    EXPECT_EQ(manager.GetSelectedSkin()->skinId(), "classic");
    std::vector<std::string> changes;
    manager.OnSkinChanged.Add(manager, [&](PlayerSkin& skin) { changes.push_back(skin.skinId()); });
    manager.SelectSkin(*manager.GetSkins()[1]);
    EXPECT_EQ(prefs().GetString("G_SelectedOutfit"), "hood");
    EXPECT_EQ(manager.GetSelectedSkin()->skinId(), "hood");
    EXPECT_EQ(changes, std::vector<std::string>{"hood"});

    // Written behind the manager's back: it looks the saved id up again on each request, and an id
    // that no outfit has leads back to the first one.
    prefs().SetString("G_SelectedOutfit", "retired_outfit");
    ASSERT_NE(manager.GetSelectedSkin(), nullptr) << "the agent still wears something";
    EXPECT_EQ(manager.GetSelectedSkin()->skinId(), "classic");
}

TEST_F(OutfitsTest, OwnershipIsSavedPerOutfit) {
    OutfitsManager& manager = Manager();
    PlayerSkin& hood = *manager.GetSkins()[1];
    EXPECT_TRUE(manager.IsSkinAvailable(*manager.GetSkins()[0]));
    // The hood has no saved flag yet and isn't available by default; the classic passes above
    // without any flag.
    EXPECT_FALSE(manager.IsSkinAvailable(hood));
    manager.SetSkinAvailable(hood, true);
    EXPECT_EQ(prefs().GetInt("G_Outfit_hood"), 1);
    EXPECT_TRUE(manager.IsSkinAvailable(hood));
}

TEST_F(OutfitsTest, RemotePricesApplyOnlyAsAWholeNumberForEveryOutfit) {
    struct Case {
        std::string remote;
        std::vector<int> prices;
    };
    const std::vector<int> editor{0, 100, 200};
    // The list needs at least one whole number per outfit. Spaces and surplus entries do no harm,
    // so "10, 20, 30, 40" gives 10, 20, 30. One that is short, or has a word, a fraction or a
    // blank in it, is dropped whole: "10,abc,30" doesn't even change the first price.
    for (const Case& c :
         {Case{"10,20,30", {10, 20, 30}}, Case{"10, 20, 30, 40", {10, 20, 30}}, Case{"", editor}, Case{"10,20", editor},
          Case{"10,abc,30", editor}, Case{"10,2.5,30", editor}, Case{"10,,30", editor}}) {
        RemoteConfigInitter::skinCosts() = c.remote;
        OutfitsManager& manager = Manager();  // a manager applies the remote list once, at its first price
        // Restored before the first Price() call, so that prices left by an earlier case can't
        // pass for this one's.
        for (std::size_t i = 0; i < editor.size(); ++i) manager.GetSkins()[i]->price = editor[i];
        EXPECT_EQ(Prices(manager), c.prices) << "remote \"" << c.remote << "\"";
        RemoteConfigInitter::skinCosts() = "1,1,1";
        EXPECT_EQ(Prices(manager), c.prices) << "applied once";
    }
}

TEST_F(OutfitsTest, TheAfterBossOfferIsTheFirstAffordableUnownedOutfitSoldForMoney) {
    // With every price at zero nothing is too expensive, so only ownership and buy type decide the
    // offer.
    RemoteConfigInitter::skinCosts() = "0,0,0";
    OutfitsManager& manager = Manager();
    EXPECT_EQ(manager.GetSkinBuyProposal(), manager.GetSkins()[1].get())
        << "the first is owned, the third not for money";
    manager.SetSkinAvailable(*manager.GetSkins()[1], true);
    EXPECT_EQ(manager.GetSkinBuyProposal(), nullptr);
}

}  // namespace
}  // namespace tf
