#include "app/game.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/levels/level_manager.h"
#include "player/character/character_customization.h"
#include "player/character/game_connector.h"
#include "player/character/outfits.h"
#include "player/inventory/player_weapon.h"
#include "sdk/sdk_fixture.h"
#include "ui/hud/ui_button.h"
#include "ui/hud/ui_connector.h"
#include "ui/screens/outfit_preview.h"
#include "ui/screens/ui_new_boss_kill_screen.h"
#include "ui/screens/ui_outfit_menu.h"
#include "ui/screens/ui_outfit_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tf {
namespace {

using NodeState = UILocationBarNode::State;

/// The game's developer level of the screens (four contracts in the offices, two in the
/// laboratory) with the SDK stand-ins writing their events into the data folder.
class ScreensTest : public testing::SdkTest {
protected:
    void SetUp() override {
        // Set before the base set-up, because the application is created there from these options.
        options_.contentDir = TF_GAME_CONTENT;
        SdkTest::SetUp();
        app::RegisterSubsystems();
        // The services text is read here, so a derived fixture has to fill services_ before it
        // calls this SetUp.
        Install(services_);
    }

    void Open(int pack, int money) {
        // Both values are stored before the level loads, so its objects find them when they start.
        app().prefs().SetInt("G_Current_Pack", pack);
        app().prefs().SetInt("G_Money", money);
        Scenes::Load("dev_screens_contract");
        Step(30);
        // The screens come when play has ended; their clock runs at the normal pace then.
        Time::SetTimeScale(1);
    }

    /// Restarts the game on the same data folder and opens the level again.
    void RestartAndOpen(int pack) {
        Reinstall(services_);
        app::RegisterSubsystems();
        Scenes::Load("dev_screens_contract");
        // Still in time after Load, since the scene is loaded by the next frame. The money is
        // deliberately not set: it has to come from the data saved before the restart.
        app().prefs().SetInt("G_Current_Pack", pack);
        Step(30);
    }

    /// A finger down and up on the middle of the object's rectangle.
    void Tap(const Component& widget) {
        auto& rect = static_cast<RectTransform&>(widget.transform());
        glm::vec3 corners[4];
        rect.GetWorldCorners(corners);
        Canvas* canvas = widget.GetInParent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        // Corners 0 and 2 lie opposite each other, so half their sum is the middle of the
        // rectangle.
        const glm::vec2 point =
            rect_utility::WorldToScreenPoint(canvas->rootCanvas().eventCamera(), (corners[0] + corners[2]) * 0.5f);
        app().input().FeedTouch(0, point, TouchPhase::Began);
        Step();
        app().input().FeedTouch(0, point, TouchPhase::Ended);
        Step();
    }

    int Money() { return app().prefs().GetInt("G_Money"); }
    // Counts lines, not occurrences: an event line that holds the piece twice counts once.
    // Comparing with 1 therefore also catches an event sent twice.
    int Lines(const std::string& piece) const {
        const std::vector<std::string> lines = EventLines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(piece) != l.npos; }));
    }
    // Returns a reference and so has nothing to give for an unknown id; the exception makes gtest
    // fail the test with the id in its message.
    PlayerSkin& Skin(const std::string& id) {
        for (const Ref<PlayerSkin>& skin : OutfitsManager::instance()->GetSkins())
            if (skin->skinId() == id) return *skin;
        throw std::runtime_error("no outfit " + id);
    }
    OutfitsManager& Outfits() { return *OutfitsManager::instance(); }

    std::string services_;
};

TEST_F(ScreensTest, AFinishedContractIsCrossedOutPaidAndFlownIntoTheBar) {
    Open(2, 40);
    UINewBossKillScreen& screen = *UIConnector::GetBossKillScreen();
    // Asked from the level manager instead of written as a number, so the test holds when the
    // content's rewards change.
    const int reward = LevelManager::instance()->GetContractReward(2);
    screen.Appear(false);
    Step();

    // The second contract of four: its card and the two after it, and one stud done already.
    ASSERT_EQ(screen.Cards().size(), 3u);
    EXPECT_FALSE(screen.NeedsRefill());
    const float centre = screen.cardCenter->anchoredPosition().x;
    for (int j = 0; j < 3; ++j) {
        UIKillTargetCard& card = *screen.Cards()[static_cast<std::size_t>(j)];
        EXPECT_EQ(card.contractText->text, "目标 " + std::to_string(2 + j));
        // For j = 0, 1, 2 the offsets are -1.5, 0 and 1.5 shifts: the finished contract stands to
        // one side and the next one in the centre.
        EXPECT_NEAR(card.BaseTransform().anchoredPosition().x, centre + screen.cardsShift.x * 1.5f * (j - 1), 1e-3f);
    }
    const UILocationBar& bar = *screen.locationProgressBar;
    std::vector<bool> ticked;
    for (const auto& node : bar.Nodes()) ticked.push_back(node->tickImage->object().activeSelf());
    EXPECT_EQ(ticked, (std::vector<bool>{true, false, false, false}));

    // The money has been paid by now, but the bar is still moving. The button comes within the
    // next 0.15 s, together with the tick on the second stud.
    StepSeconds(3.2f);
    EXPECT_FALSE(screen.goButton->object().activeSelf()) << "the go button waits for the bar";
    EXPECT_EQ(Money(), 40 + reward);
    StepSeconds(0.15f);
    EXPECT_TRUE(screen.goButton->object().activeSelf());
    EXPECT_TRUE(bar.Nodes()[1]->tickImage->object().activeSelf()) << "the next stud ticks";
    EXPECT_TRUE(screen.Cards()[1]->headerTransform->object().activeSelf()) << "the next contract is marked";

    StepSeconds(1);
    EXPECT_EQ(Money(), 40 + reward) << "paid once";
    // The piece is a format string: each {} is replaced, here by the reward. The 40 is the balance
    // before the payment.
    EXPECT_EQ(Lines(fmt::format(R"("TrackSoftIncome", "args": [{}, 40, "contract_reward"])", reward)), 1);

    // Two quick presses of the go button finish the level once.
    screen.Continue();
    screen.Continue();
    StepSeconds(1.5f);
    EXPECT_EQ(Lines(R"("call": "FinishLevel")"), 1);
}

TEST_F(ScreensTest, TheLastContractOfALocationUnlocksTheNextAndShowsItsContracts) {
    Open(4, 0);
    UINewBossKillScreen& screen = *UIConnector::GetBossKillScreen();
    const int reward = LevelManager::instance()->GetContractReward(4);
    screen.Appear(false);
    Step();
    // Contract 4 is the last of the four, so no cards follow it. The single card stands in the
    // centre, and the screen reports that it needs new ones.
    ASSERT_EQ(screen.Cards().size(), 1u);
    EXPECT_TRUE(screen.NeedsRefill());
    EXPECT_EQ(screen.Cards()[0]->BaseTransform().anchoredPosition(), screen.cardCenter->anchoredPosition());

    // The boss's level end saved the next contract's position before the screens came.
    app().prefs().SetInt("G_Current_Pack", 5);
    // Long enough for the first stage to end and the second to begin: the new location replaces
    // the bar, and the cards are built again from contract 5.
    StepSeconds(5.2f);
    EXPECT_TRUE(screen.newLocation->object().activeSelf());
    EXPECT_FALSE(screen.locationProgressBar->object().activeSelf());
    EXPECT_EQ(LevelManager::instance()->currentPack, 5);
    ASSERT_EQ(screen.Cards().size(), 2u) << "the laboratory's two contracts";
    EXPECT_EQ(screen.Cards()[0]->contractText->text, "目标 5");
    StepSeconds(2.6f);
    EXPECT_TRUE(screen.goButton->object().activeSelf());
    // The balance began at 0, so it equals the reward of contract 4 alone. The single
    // "contract_reward" line confirms that the second stage sent no payment either.
    EXPECT_EQ(Money(), reward) << "the second stage pays nothing";
    EXPECT_EQ(Lines("contract_reward"), 1);
}

TEST_F(ScreensTest, StudsGrowForShortLocationsAndRefuseAStateOutsideTheirList) {
    Open(2, 0);
    UILocationBar& bar = *UIConnector::GetBossKillScreen()->locationProgressBar;
    // The width of the node the bar makes its studs from, as the measure for the scales below.
    const float plain = bar.locationBarNode->Get<UILocationBarNode>()->backImage->rectTransform().sizeDelta().x;
    for (auto [full, scale] : {std::pair{2, 1.5f}, {3, 1.25f}, {4, 1.0f}, {6, 1.0f}}) {
        // The bar already holds the studs of the opened level; they are cleared so that the count
        // can equal `full`.
        bar.Clear();
        bar.Init(nullptr, nullptr, 1, full);
        ASSERT_EQ(static_cast<int>(bar.Nodes().size()), full);
        EXPECT_FLOAT_EQ(bar.Nodes()[0]->backImage->rectTransform().sizeDelta().x, plain * scale) << full;
        // LastFull counts from 0: with the first contract as the current one, the stud at index 0
        // is the last full one.
        EXPECT_EQ(bar.LastFull(), 0);
    }
    EXPECT_THROW(bar.Nodes()[0]->SetState(static_cast<NodeState>(7)), std::out_of_range);
}

TEST_F(ScreensTest, TheRewardCountsDownInFiveStepsAndKeepsTheRemainder) {
    Open(2, 0);
    UINewBossKillScreen& screen = *UIConnector::GetBossKillScreen();
    screen.Appear(false);
    Step();
    UIKillTargetCard& card = *screen.Cards()[2];
    card.object().SetActive(true);
    // The step is reward / 5 in whole numbers. 500 goes down by 100 to 0; 502 also goes down by
    // 100, which leaves 2; for 4 the step is 0, so the text stays at +4.
    for (auto [reward, last] : {std::pair{500, "+0"}, {502, "+2"}, {4, "+4"}}) {
        card.Build(9, "X", reward, nullptr, nullptr);
        card.GiveMeMoney(0.4f);
        // The first step is taken inside the call: 500 shows +400 before any frame has run.
        EXPECT_EQ(card.moneyText->text, fmt::format("+{}", reward - reward / 5)) << reward;
        StepSeconds(0.5f);
        EXPECT_EQ(card.moneyText->text, last) << reward;
    }
}

TEST_F(ScreensTest, TheOutfitOfferSellsTheFirstAffordableOutfitAndOffersNoThanksLater) {
    Open(2, 200);
    PlayerSkin* offered = Outfits().GetSkinBuyProposal();
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->skinId(), "outfit_m_courier");
    UIOutfitScreen& offer = *UIConnector::GetOutfitScreen();
    std::vector<bool> closed;
    // Each closing adds one entry, true for a purchase. Comparing the whole list checks the answer
    // and also that the screen closed once.
    offer.OnClose.Add(offer, [&](bool bought) {
        closed.push_back(bought);
        offer.object().SetActive(false);
    });
    offer.object().SetActive(true);
    offer.Build(*offered);
    // The checks at 2.9 s and 3.1 s enclose the moment at which the refusal is offered.
    StepSeconds(2.9f);
    EXPECT_FALSE(offer.noThanksText->activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(offer.noThanksText->activeSelf());
    EXPECT_EQ(offer.priceTag->text, "150");

    Tap(*offer.buyButton->object().Get<UIButton>());
    EXPECT_EQ(closed, std::vector<bool>{true});
    EXPECT_EQ(Money(), 50);
    EXPECT_TRUE(Outfits().IsSkinAvailable(*offered));
    // The same object is expected, not just the same id: 200 - 150 leaves 50, and the purchase
    // also puts the outfit on.
    EXPECT_EQ(Outfits().GetSelectedSkin(), offered) << "worn from now on";
    EXPECT_EQ(
        Lines(
            R"("TrackItem", "args": ["outfit_m_courier", 1, "SoftCurrency", {"type": "outfit", "source": "outfit_popup"}])"),
        1);
    EXPECT_EQ(Outfits().GetSkinBuyProposal(), nullptr) << "nothing else is within 50";

    // Too dear: the press does nothing and the popup stays.
    app().prefs().SetInt("G_Money", 100);
    closed.clear();
    offer.object().SetActive(true);
    offer.Build(Skin("outfit_m_ranger"));
    StepSeconds(1.6f);
    // Called directly, unlike the tap above, so it is the purchase itself that must refuse: no
    // closing is recorded and the 100 stay.
    offer.Buy();
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(Money(), 100);
    offer.NoThanks();
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_EQ(Lines(R"("TrackLoss", "args": ["outfit_m_ranger", 0, "SoftCurrency", {"source": "outfit_popup"}])"), 1);
}

TEST_F(ScreensTest, ThePreviewHoldsOneWeaponCopyPerHand) {
    Open(2, 0);
    UIOutfitPreview& preview = *UIConnector::GetOutfitScreen()->outfitPreview;
    // Counts the weapons that really hang under the hand, so a copy left behind by an earlier
    // Build shows up even if the preview no longer points at it.
    const auto held = [&](const Ref<Transform>& pivot) {
        return pivot->object().GetAllInChildren<PlayerWeapon>(true).size();
    };
    // Iron claw carries a pair: one in each hand, the left one turned down.
    PlayerSkin& pair = Skin("outfit_m_ninja4");
    preview.Build(pair);
    // Built twice on purpose: the second call has to replace the copies of the first, not add to
    // them.
    preview.Build(pair);
    Step();
    EXPECT_EQ(held(preview.weaponPivot), 1u);
    EXPECT_EQ(held(preview.weaponPivot_Left), 1u);
    ASSERT_TRUE(preview.weapon_Left);
    // 320 degrees is the same turn as -40, since the angle is read back between 0 and 360.
    EXPECT_NEAR(preview.weapon_Left->transform().localEulerAngles().x, 320, 0.01f);
    EXPECT_EQ(preview.weapon->object().layer(), preview.object().layer()) << "the preview camera sees it";

    preview.Build(Skin("outfit_default"));
    Step();
    EXPECT_EQ(held(preview.weaponPivot), 1u);
    EXPECT_EQ(held(preview.weaponPivot_Left), 0u) << "a one-handed weapon";
    // The left hand must be emptied as well as the reference: a pair shown before a one-handed
    // weapon may leave nothing behind.
    EXPECT_FALSE(preview.weapon_Left);
}

TEST_F(ScreensTest, TheWeaponCardNamesTwoOutfitsWeaponsTheirOwnWay) {
    Open(2, 0);
    UIDefaultWeaponCard& card = *UIConnector::GetOutfitScreenMenu()->defaultWeaponCard;
    for (auto [id, name] : {std::pair{"outfit_m_altair", "袖剑"}, {"outfit_m_ninja4", "铁爪"}}) {
        PlayerSkin& skin = Skin(id);
        // Both calls pass the same weapon. The outfit given as the second argument is what selects
        // the special name; without it the weapon's itemName is shown.
        card.Build(*skin.defaultWeapon, &skin);
        EXPECT_EQ(card.weaponName->text, name);
        card.Build(*skin.defaultWeapon, nullptr);
        EXPECT_EQ(card.weaponName->text, skin.defaultWeapon->itemName) << "the popup shows the weapon's own name";
    }
}

/// Opens the outfit menu with the title's outfits button, as a player does.
class OutfitMenuTest : public ScreensTest {
protected:
    // Opens on the outfit passed in, or on the worn one for null. The proposal is overwritten
    // either way, so one left on the button has no effect. The menu returned belongs to the
    // running application and ends with a restart.
    UIOutfitScreenMenu& OpenMenu(PlayerSkin* onOutfit = nullptr) {
        UIMenuOutfitsButton& button = *UIMenuOutfitsButton::instance();
        EXPECT_TRUE(button.object().activeInHierarchy()) << "the title shows the outfits button";
        button.proposal = Ref<PlayerSkin>(onOutfit);
        Tap(*button.button);
        // Lets the menu finish opening, so that later taps meet buttons that have come to rest.
        StepSeconds(1.2f);
        UIOutfitScreenMenu& menu = *UIConnector::GetOutfitScreenMenu();
        EXPECT_TRUE(menu.object().activeSelf());
        return menu;
    }
    // Finds the card by the outfit object it holds, so the outfit has to come from the same run of
    // the application as the menu.
    UIOutfitScrollElement& Card(UIOutfitScreenMenu& menu, const PlayerSkin& skin) {
        for (const auto& card : menu.outfitScroll->elements)
            if (card->skin.get() == &skin) return *card;
        throw std::runtime_error("no card");
    }
};

TEST_F(OutfitMenuTest, BuyingAnOutfitWearsItAndOneCoinShortIsRefused) {
    PlayerSkin* worn = nullptr;
    // One coin less than the courier's price of 150.
    Open(2, 149);
    UIOutfitScreenMenu& menu = OpenMenu();
    worn = Outfits().GetSelectedSkin();
    EXPECT_EQ(menu.choosenSkin.get(), worn) << "opens on the worn outfit";
    EXPECT_TRUE(menu.selected->activeSelf());
    EXPECT_EQ(Card(menu, *worn).cardImage->sprite.get(), Card(menu, *worn).selectedCardSprite.get());

    PlayerSkin& courier = Skin("outfit_m_courier");
    UIOutfitScrollElement& card = Card(menu, courier);
    Tap(*card.button);
    EXPECT_EQ(menu.choosenSkin.get(), &courier);
    // Chosen but not yet owned, so the card has the closed variant of the selected picture; after
    // the purchase it changes to the plain selected one.
    EXPECT_EQ(card.cardImage->sprite.get(), card.closedSelectedCardSprite.get());
    EXPECT_TRUE(menu.buyButton->activeSelf());
    EXPECT_EQ(menu.priceTag->text, "150");

    Tap(*menu.buyButton->Get<UIButton>());
    // A refused purchase leaves the money, the outfit and the button as they were and only adds
    // the message.
    EXPECT_EQ(Money(), 149);
    EXPECT_FALSE(Outfits().IsSkinAvailable(courier));
    EXPECT_NE(menu.transform().Find("message"), nullptr) << "钞票不足! flies over the button";

    app().prefs().SetInt("G_Money", 150);
    Tap(*menu.buyButton->Get<UIButton>());
    // The second tap lands on the same spot after the purchase. It may neither take money again
    // nor send a second "shop" event, which the count of 1 below confirms.
    Tap(*menu.buyButton->Get<UIButton>());
    EXPECT_EQ(Money(), 0) << "a price equal to the balance buys, once";
    EXPECT_TRUE(Outfits().IsSkinAvailable(courier));
    EXPECT_EQ(Outfits().GetSelectedSkin(), &courier);
    EXPECT_TRUE(menu.selected->activeSelf());
    EXPECT_FALSE(menu.buyButton->activeSelf());
    EXPECT_EQ(card.cardImage->sprite.get(), card.selectedCardSprite.get());
    EXPECT_EQ(Lines(R"("shop", {"skinID": "6", "buyType": "0", "level": "2_0"})"), 1);

    // Wearing the first outfit again, and closing: the agent takes that outfit's weapon.
    Tap(*Card(menu, *worn).button);
    Tap(*menu.selectButton->Get<UIButton>());
    EXPECT_EQ(Outfits().GetSelectedSkin(), worn);
    Tap(*menu.transform().Find("CloseButton")->object().Get<UIButton>());
    StepSeconds(1.2f);
    EXPECT_FALSE(menu.object().activeSelf());
    // Compared by id: the weapon carried by the agent has to be the kind that belongs to the
    // outfit, whichever object stands for it.
    EXPECT_EQ(GameConnector::PlayerCustomization()->WeaponItem()->id, worn->defaultWeapon->id);
}

TEST_F(OutfitMenuTest, ThreeAdvertisementsUnlockAnOutfitAcrossARestart) {
    Open(2, 0);
    presenter().SetAnswering(HeadlessPresenter::Answering::Patient);
    // Pointers instead of references, because the restart destroys the outfit and the menu and
    // both have to be looked up again.
    PlayerSkin* fox = &Skin("outfit_m_ninja3");
    UIOutfitScreenMenu* menu = &OpenMenu(fox);
    EXPECT_TRUE(menu->obj_adsGet->activeSelf());
    EXPECT_FALSE(menu->buyButton->activeSelf());
    EXPECT_EQ(menu->txt_adsNumer->text, "0/3");
    // Stops one advertisement short of the three, so the last one is watched after the restart and
    // the outfit is still locked here.
    for (const char* after : {"1/3", "2/3"}) {
        Tap(*menu->btn_watchAds);
        StepSeconds(4);
        EXPECT_EQ(menu->txt_adsNumer->text, after);
    }
    EXPECT_FALSE(Outfits().IsSkinAvailable(*fox));

    RestartAndOpen(2);
    presenter().SetAnswering(HeadlessPresenter::Answering::Patient);
    fox = &Skin("outfit_m_ninja3");
    menu = &OpenMenu(fox);
    EXPECT_EQ(menu->txt_adsNumer->text, "2/3") << "the count is kept";
    Tap(*menu->btn_watchAds);
    StepSeconds(4);
    EXPECT_TRUE(Outfits().IsSkinAvailable(*fox));
    EXPECT_EQ(Outfits().GetSelectedSkin(), fox);
    EXPECT_FALSE(menu->obj_adsGet->activeSelf());
    EXPECT_TRUE(menu->selected->activeSelf());
    // The unlock is reported like a purchase, but with buyType "2" where buying with money gives
    // "0".
    EXPECT_EQ(Lines(R"("shop", {"skinID": "3", "buyType": "2", "level": "2_0"})"), 1);
    EXPECT_EQ(Money(), 0) << "no money is spent";
}

TEST_F(OutfitMenuTest, AnAdvertisementClosedEarlyCountsNothing) {
    Open(2, 0);
    UIOutfitScreenMenu& menu = OpenMenu(&Skin("outfit_m_samurai"));
    Tap(*menu.btn_watchAds);
    Tap(*menu.btn_watchAds);  // the card is up: the second tap opens no second one
    Step(10);
    // The card is closed after ten frames, before the advertisement has run its course. Press must
    // return true, which shows that a card was really up.
    EXPECT_TRUE(presenter().Press(CardButton::Close));
    Step(5);
    EXPECT_EQ(menu.txt_adsNumer->text, "0/3");
    EXPECT_EQ(Lines(R"("OpenAd", "args": ["skin_mfzs"])"), 1);
    // The finish event comes even for an early close; only the completed event is missing, and the
    // count stays at 0/3 with it.
    EXPECT_EQ(Lines(R"("onVideoFinish", "skin_mfzs")"), 1);
    EXPECT_EQ(Lines(R"("onVideoCompleted")"), 0);
}

class NoAdvertisementTest : public OutfitMenuTest {
protected:
    void SetUp() override {
        services_ = R"({"channel": {"rewarded": false}})";
        OutfitMenuTest::SetUp();
    }
};

TEST_F(NoAdvertisementTest, TheWatchButtonSaysTheAdvertisementDidNotLoad) {
    Open(2, 0);
    UIOutfitScreenMenu& menu = OpenMenu(&Skin("outfit_m_ninja4"));
    Tap(*menu.btn_watchAds);
    Step(5);
    const Transform* message = menu.transform().Find("message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->object().GetInChildren<Text>()->text, "广告加载失败");
    EXPECT_EQ(menu.txt_adsNumer->text, "0/3");
    // No advertisement may be opened at all: the refusal comes before the call, not after it.
    EXPECT_EQ(Lines(R"("OpenAd", "args": ["skin_mfzs"])"), 0);
    // The five frames and 3.1 s together exceed the three seconds of the message. It is then
    // looked up again by name, since the earlier pointer is no longer valid once the object is
    // gone.
    StepSeconds(3.1f);
    EXPECT_EQ(menu.transform().Find("message"), nullptr) << "gone after three seconds";
}

}  // namespace
}  // namespace tf
