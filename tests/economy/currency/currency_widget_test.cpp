/*
 * Runs the currency counters and their coin flights on a small canvas built from text. The stored
 * balance changes in the same call as a payment, while the number on screen follows as time passes
 * or coins land, so the tests check GetCurrency and the shown text separately. Time moves only
 * through Step and StepSeconds, and the waits are chosen to fall before, during and after a flight
 * or a count.
 */
#include "economy/currency/ui_currency_adder.h"
#include "economy/currency/ui_currency_node.h"
#include "economy/currency/ui_currency_node2.h"

#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace tf {
namespace {

// Must match the prefName in the spawned scene, or SetBalance would write a balance the widget
// never reads.
constexpr const char* kKey = "G_Money";

class CurrencyTest : public testing::GameTest {
protected:
    /// A counter widget on a canvas, with a coin to copy and both flight effects.
    UICurrencyNode2& Widget(const std::string& fields = "appear: Always") {
        // The extra fields are pasted into the counter's component row, so they must be
        // comma-separated pairs such as "appear: Autohide, autohideTime: 1". The coin is inactive
        // because it serves only as the template for the flying ones.
        SceneObject& root = Spawn(R"(
            name: Canvas
            rect: true
            components: [{type: Canvas}]
            children:
              - name: Money
                rect: {anchoredPosition: [0, 0], sizeDelta: [300, 120]}
                components:
                  - {type: UICurrencyNode2, destination: ., currencyCountText: Count, prefName: G_Money, )" +
                                  fields + R"(}
                children:
                  - name: Count
                    rect: true
                    components: [{type: Text}]
              - name: Coin
                rect: {sizeDelta: [40, 40]}
                active: false
                components: [{type: Image}]
              - name: Flights
                rect: true
                components:
                  - {type: UICurrencyAdder2, flyingObj: ../Coin, currencyNode: ../Money}
                  - {type: UICurrencyAdder2D, flyingObj: ../Coin, currencyNode: ../Money, scatterTime: 0.2, flyInTime: 0.5, scatterRadius: 100}
        )");
        root_ = &root;
        Step();  // the adders make their pools when they start
        return *root.transform().Find("Money")->object().Get<UICurrencyNode2>();
    }
    std::string Shown() const { return root_->transform().Find("Money/Count")->object().Get<Text>()->text; }
    UICurrencyAdder2& Curve() const { return *root_->transform().Find("Flights")->object().Get<UICurrencyAdder2>(); }
    UICurrencyAdder2D& Scatter() const {
        return *root_->transform().Find("Flights")->object().Get<UICurrencyAdder2D>();
    }
    // Writes past the widget, so the tests call it before Widget, which then starts out with this
    // balance.
    void SetBalance(int value) { app().prefs().SetInt(kKey, value); }

    // Set by Widget. Shown, Curve and Scatter read through it and can be used only afterwards.
    SceneObject* root_ = nullptr;
};

// The shortened amount is cut, not rounded: 1999 becomes 1.9K and 25678 becomes 25.6K. Exactly
// 1000 is still written in full.
TEST_F(CurrencyTest, AmountsAreShortenedToThousandsOnlyAboveOneThousand) {
    UICurrencyNode2& widget = Widget("thousandsReduction: true");
    struct Case {
        int amount;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1000"}, {1001, "1.0K"}, {1999, "1.9K"}, {25678, "25.6K"}};
    for (const Case& c : cases) EXPECT_EQ(widget.AmountText(c.amount), c.text) << c.amount;
    widget.thousandsReduction = false;
    EXPECT_EQ(widget.AmountText(25678), "25678");
}

TEST_F(CurrencyTest, SpendingStoresAtOnceAndCountsDownOverASecond) {
    SetBalance(100);
    UICurrencyNode2& widget = Widget();
    EXPECT_EQ(Shown(), "100");
    widget.SpendCurrency(30, "item_bought");
    EXPECT_EQ(widget.GetCurrency(), 70) << "the balance is written in the same call";
    EXPECT_EQ(Shown(), "100") << "the count starts on the next frame";
    StepSeconds(0.5f);
    const int halfway = std::stoi(Shown());
    EXPECT_GT(halfway, 70);
    EXPECT_LT(halfway, 100);
    // Brings the total to 1.1 seconds, just past the one-second count.
    StepSeconds(0.6f);
    EXPECT_EQ(Shown(), "70");
}

TEST_F(CurrencyTest, TheBalanceStopsAtTheLargestIntegerInsteadOfWrapping) {
    // Only 5 below the limit, so adding 100 would overflow. The two calls after it then start from
    // a balance that is already full.
    SetBalance(INT_MAX - 5);
    UICurrencyNode2& widget = Widget();
    widget.AddCurrencyInstant(100);
    EXPECT_EQ(widget.GetCurrency(), INT_MAX);
    widget.AddCurrencyReal(10);
    EXPECT_EQ(widget.GetCurrency(), INT_MAX);
    widget.AddCurrency(50, 10, 1);
    EXPECT_EQ(widget.GetCurrency(), INT_MAX);
    StepSeconds(3);
    EXPECT_EQ(Shown(), std::to_string(INT_MAX));
}

TEST_F(CurrencyTest, FewCurvedCoinsCountUpOneByOneToTheBalance) {
    SetBalance(50);
    UICurrencyNode2& widget = Widget();
    Curve().AddCurrency(7, {0, 0, 0}, 1.5f);
    EXPECT_EQ(widget.GetCurrency(), 57);
    // The waits bracket the landings: at 0.9 seconds no coin is down, at 1.1 some but not all of
    // the seven are, and at 2.6 the count is complete.
    StepSeconds(0.9f);
    EXPECT_EQ(Shown(), "50") << "no coin has landed yet";
    StepSeconds(0.2f);
    const int partway = std::stoi(Shown());
    EXPECT_GT(partway, 50);
    EXPECT_LT(partway, 57);
    StepSeconds(1.5f);
    EXPECT_EQ(Shown(), "57");
}

TEST_F(CurrencyTest, OverlappingCurvedFlightsStillEndOnTheTrueBalance) {
    // The second flight takes over pool slots whose coins are still in the air.
    SetBalance(0);
    UICurrencyNode2& widget = Widget();
    Curve().AddCurrency(7, {0, 0, 0}, 1);
    StepSeconds(0.35f);
    Curve().AddCurrency(8, {0, 0, 0}, 1);
    StepSeconds(0.2f);
    Curve().AddCurrency(30, {0, 0, 0}, 1);
    Step();
    Curve().AddCurrency(2, {0, 0, 0}, 1);
    StepSeconds(5);
    // The payments add up as 7 + 8 + 30 + 2 = 47. The text must reach the same sum, so coins whose
    // slots were taken over may be neither lost nor counted twice.
    EXPECT_EQ(widget.GetCurrency(), 47);
    EXPECT_EQ(Shown(), "47");
}

TEST_F(CurrencyTest, ScatteredCoinsShowTheWholePaymentWhenTheLastOneLands) {
    SetBalance(10);
    UICurrencyNode2& widget = Widget();
    // One widget serves all the rounds, so the balance runs 10, 11, 14, 19, 119. Each round waits
    // 1.6 seconds, longer than the 0.2 of scatter and 0.5 of flight, so the text has settled
    // before the next begins.
    for (int coins : {1, 3, 5, 100}) {
        const int before = widget.GetCurrency();
        Scatter().AddCurrency({0, 0, 0}, coins);
        EXPECT_EQ(widget.GetCurrency(), before + coins) << "credited at once";
        StepSeconds(0.1f);
        EXPECT_EQ(Shown(), std::to_string(before)) << coins;
        StepSeconds(1.5f);
        EXPECT_EQ(Shown(), std::to_string(before + coins)) << coins << " coins";
    }
}

TEST_F(CurrencyTest, AHiddenWidgetSlidesInWhenCoinsStart) {
    SetBalance(0);
    UICurrencyNode2& widget = Widget("appear: WhenNonZero");
    EXPECT_FALSE(widget.isShown());
    auto& rect = static_cast<RectTransform&>(widget.transform());
    Scatter().AddCurrency({0, 0, 0}, 5);
    // The widget counts as shown from the moment the slide starts: it is still at 350 here and
    // arrives near 0 only after the wait.
    EXPECT_TRUE(widget.isShown());
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 350);
    StepSeconds(0.7f);
    EXPECT_NEAR(rect.anchoredPosition().x, 0, 0.5f);
}

TEST_F(CurrencyTest, AnAutohidingWidgetSlidesOutAfterItsIdleTime) {
    SetBalance(3);
    UICurrencyNode2& widget = Widget("appear: Autohide, autohideTime: 1");
    auto& rect = static_cast<RectTransform&>(widget.transform());
    widget.Appear(true);
    EXPECT_TRUE(widget.isShown());
    StepSeconds(0.9f);
    widget.Flew();  // an arriving coin resets the idle time
    // By now 1.8 seconds have passed since the widget appeared but only 0.9 since the coin, which
    // is under the idle time of 1. The next wait makes that 1.8, and the widget hides.
    StepSeconds(0.9f);
    EXPECT_TRUE(widget.isShown());
    StepSeconds(0.9f);
    EXPECT_FALSE(widget.isShown());
    StepSeconds(0.7f);
    EXPECT_NEAR(rect.anchoredPosition().x, 350, 0.5f);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// Covers the older counter, whose balance is read through the class rather than through one
// widget. Paying 3 raises one change at once and three landings later, one for each coin, and the
// text stays at 0 until the coins fly.
TEST_F(CurrencyTest, TheOlderCounterKeepsItsOwnKeyAndCountsUpWhenItsCoinsFly) {
    Spawn(R"(
        name: Old
        rect: true
        components: [{type: Canvas}]
        children:
          - name: Counter
            rect: true
            components: [{type: UICurrencyNode, rt: ., currencyCountText: Count}]
            children: [{name: Count, rect: true, components: [{type: Text}]}]
          - name: Coin
            rect: {sizeDelta: [40, 40]}
            active: false
          - name: Flight
            rect: true
            components: [{type: UICurrencyAdder, gameCurrency: ../Coin, currencyTR: ../Counter}]
    )");
    Step(1);
    auto* counter = Search::FindObjectOfType<UICurrencyNode>();
    auto* flight = Search::FindObjectOfType<UICurrencyAdder>();
    ASSERT_TRUE(counter && flight);
    int changes = 0, landed = 0;
    UICurrencyNode::UICurrencyChanged().Add(*counter, [&] { ++changes; });
    UICurrencyAdder::UICurrencyFlew().Add(*counter, [&] { ++landed; });
    flight->AddCurrency(3, glm::vec3(0), 1);
    EXPECT_EQ(UICurrencyNode::GetCurrency(), 3);
    // Still 0 after the payment, which shows that the older counter does not write to the key used
    // by the newer widget.
    EXPECT_EQ(app().prefs().GetInt("G_Money", 0), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(counter->currencyCountText->text, "0");
    StepSeconds(3);
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(counter->currencyCountText->text, "3");
    counter->SpendCurrency(2);
    EXPECT_EQ(UICurrencyNode::GetCurrency(), 1);
    // Spending leaves 3 - 2 = 1 at once, and the wait gives the text time to count down to it.
    StepSeconds(1.2f);
    EXPECT_EQ(counter->currencyCountText->text, "1");
}

}  // namespace
}  // namespace tf
