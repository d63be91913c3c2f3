/*
 * Plays a shop offer and then a boss reward through touch input, and checks that the balance
 * agrees with what was taken. Play starts the level and sets the balance, OpenOffer goes through
 * the level's own call, and Tap feeds the finger events. Buttons are pressed twice in a row to
 * show that one pick costs once and one offer closes once. The whole course is repeated for the
 * combinations of meta mode and game mode.
 */
#include "economy/offers/ui_proposal_card.h"
#include "economy/offers/ui_proposal_screen.h"
#include "economy/offers/ui_shop_widget.h"
#include "economy/rewards/ui_boss_reward_screen_a1.h"
#include "economy/rewards/ui_proposal_card_reward.h"
#include "engine/scene/search.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "flow/levels/level_links.h"
#include "flow/services/remote_config_initter.h"
#include "integration/road_fixture.h"
#include "player/inventory/consumable_items.h"
#include "player/inventory/player_inventory.h"
#include "ui/hud/ui_connector.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>

namespace tf {
namespace {

const std::string kRoom = testing::RoadLevel(R"(
    #######
    #.....#
    #.....#
    #.....#
    #.....#
    #######
)");

/// Offers and boss rewards in a played level, taken by touches on their buttons.
class OfferRoad : public testing::RoadTest {
protected:
    void Play(int balance) {
        PlayLevel("offer", kRoom);
        // The balance is written after the level has started, so it replaces whatever the start
        // left there.
        app().prefs().SetInt("G_Money", balance);
    }

    /// A finger down and up on the middle of a button, as a player taps it.
    void Tap(Button& button) {
        auto* rect = dynamic_cast<RectTransform*>(&button.transform());
        // An ASSERT in a helper ends the helper, not the test that called it: a failed Tap is
        // recorded and the test goes on.
        ASSERT_NE(rect, nullptr);
        Canvas* canvas = button.GetInParent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        glm::vec3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 lie on a diagonal, so half their sum is the middle of the button, also
        // when it is scaled or turned.
        const glm::vec2 point =
            rect_utility::WorldToScreenPoint(canvas->rootCanvas().eventCamera(), (corners[0] + corners[2]) * 0.5f);
        app().input().FeedTouch(0, point, TouchPhase::Began);
        // The finger stays down for three frames, and one more follows the release so that the
        // click is handled before Tap returns.
        Step(3);
        app().input().FeedTouch(0, point, TouchPhase::Ended);
        Step();
    }

    /// Opens an offer through the level's own step and counts its closes.
    UIProposalScreen& OpenOffer(bool shop) {
        const bool opened = level_links::ShowProposal(shop, shop ? "weapon_room1" : "start_proposal",
                                                      *UIConnector::instance(), [this] { ++closes; });
        // EXPECT is used because gtest's ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(opened);
        StepSeconds(1.2f);
        return *UIConnector::GetProposalScreen();
    }

    /// The first card that has an item, and the button on it that takes it.
    static UIProposalCardShop* TakeableCard(UIProposalScreen& screen) {
        for (const Ref<UIProposalCardShop>& card : screen.shopWidget->cards)
            if (card->Item()) return card.get();
        return nullptr;
    }
    // Tries the money button first, then the rewarded one, then the plain one, and takes the first
    // that is shown and can be pressed. Gives null when none qualifies.
    static Button* ShownButton(UIProposalCardShop& card) {
        for (UIButton* button : {card.moneyButton.get(), card.rewardedButton.get(), card.button.get()})
            if (button && button->object().activeInHierarchy() && button->IsInteractable()) return button;
        return nullptr;
    }

    // A field and not a local, because the close callback made in OpenOffer runs after that
    // function has returned.
    int closes = 0;
};

/// Every meta mode (0 to 3) in both game modes.
class OfferModes : public OfferRoad, public ::testing::WithParamInterface<std::tuple<int, GameMode>> {};

TEST_P(OfferModes, AShopOfferAndTheBossRewardAreTakenByTouchesAndTheMoneyAddsUp) {
    Play(1000);
    // Both settings are in place before either screen opens, so the cards are built under the
    // tested modes.
    RemoteConfigInitter::metaMode() = std::get<0>(GetParam());
    RemoteConfigInitter::gameType() = std::get<1>(GetParam());

    UIProposalScreen& offer = OpenOffer(true);
    UIProposalCardShop* card = TakeableCard(offer);
    ASSERT_NE(card, nullptr);
    PlayerItem* item = card->Item();
    // Item and cost are noted before the tap, because the card may change once it is taken.
    const int cost = item->cost;
    Button* take = ShownButton(*card);
    ASSERT_NE(take, nullptr);
    Tap(*take);
    Tap(*take);      // a second, quick press takes nothing more
    StepSeconds(3);  // a money card shows its amount before it flies
    // An ordinary item costing 300 leaves 700. If the item is money worth 50 at that cost, 750 is
    // expected.
    int expected = 1000 - cost;
    if (auto* money = dynamic_cast<PlayerMoneyItem*>(item)) expected += money->money;
    EXPECT_EQ(Balance(), expected) << item->id;
    ASSERT_TRUE(offer.continueButton->object().activeInHierarchy()) << "a shop leads on after a pick";
    Tap(*offer.continueButton);
    Tap(*offer.continueButton);
    EXPECT_EQ(closes, 1);
    StepSeconds(0.5f);
    EXPECT_FALSE(offer.object().activeSelf());

    auto* reward = dynamic_cast<UIBossRewardScreenA1*>(UIConnector::GetBossRewardScreen());
    ASSERT_NE(reward, nullptr) << "the two-card reward stands second in the registry";
    // Sets the balance afresh so that the sum for the reward does not depend on what the offer
    // cost or paid.
    app().prefs().SetInt("G_Money", 1000);
    reward->Appear();
    StepSeconds(2);
    UIProposalCardReward* left = reward->CardLeft();
    ASSERT_NE(left, nullptr);
    const int price = left->Price();
    Tap(*left->rewardedButton);
    Tap(*left->rewardedButton);
    // Checked before more time is stepped: the price is gone once, and the item is unlocked
    // without waiting for the animation.
    EXPECT_EQ(Balance(), 1000 - price);
    EXPECT_TRUE(left->Item()->IsUnlocked());
    StepSeconds(3.5f);
    ASSERT_TRUE(reward->continueButton->object().activeInHierarchy());
    Tap(*reward->continueButton);
    StepSeconds(0.5f);
    EXPECT_FALSE(reward->object().activeSelf());
    EXPECT_GE(Balance(), 0);
}

// Four meta modes times two game modes make eight runs.
INSTANTIATE_TEST_SUITE_P(MetaAndGameModes, OfferModes,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3),
                                            ::testing::Values(GameMode::Default, GameMode::Tolvane)));

}  // namespace
}  // namespace tf
