/*
 * Drives the HUD widgets through whole frames and checks what a player would see: texts, fills,
 * alphas and which objects are switched on. The main fixture spawns a timer, an interface tree and
 * an agent's overhead text, and its tests call the menu, then step time and read the widgets back.
 * Waits are chosen a little before or after a widget's own delay, so a changed duration in a
 * widget can fail a test here. The health bar and the timer ring build their own smaller trees on
 * a plain game fixture.
 */
#include "ui/hud/ammo_counter_node.h"
#include "ui/hud/health_bar_ui.h"
#include "ui/hud/money_feedback.h"
#include "ui/hud/overhead_text.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_game_menu.h"
#include "ui/hud/ui_kill_text.h"
#include "ui/hud/ui_timer.h"

#include "economy/currency/ui_currency_node2.h"
#include "engine/core/time.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tf {
namespace {

/// A level's registry with a HUD of two word slots, and the text over the agent listening to it.
class HudTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Real time follows the fixed frames, so the word slots' two seconds can be stepped through.
        app().SetClock([] { return static_cast<double>(Time::frameCount()) / 60.0; });
        // Stored before the HUD is spawned; the gold test counts on from these 40.
        app().prefs().SetInt("G_Money", 40);
        Spawn("{name: Timer, components: [{type: SingletonTimer}]}");
        SceneObject& ui = Spawn(R"(
            name: Interface
            components:
              - {type: UIConnector, uiGameMenu: HUD/Menu, uiEndNode: HUD/End, uiTransition: HUD/Wipe}
            children:
              - name: HUD
                rect: true
                components: [{type: Canvas}]
                children:
                  - {name: Black, rect: true, components: [{type: Image}]}
                  - {name: Wipe, rect: true, components: [{type: UITransition, blackness: ../Black}]}
                  - {name: End, active: false, components: [{type: UIEndNode}]}
                  - {name: Flash, rect: true, components: [{type: Image, enabled: false}]}
                  - name: Menu
                    rect: true
                    components:
                      - {type: CanvasGroup, alpha: 0}
                      - {type: UIGameMenu, canvasGroup: ".:CanvasGroup", killsText: Words, currencyNode: Money, killsAmount: Count, killsCheck: Check, flash: ../Flash}
                    children:
                      - {name: Count, rect: true, components: [{type: Text}]}
                      - {name: Check, rect: true, active: false, components: [{type: Image}]}
                      - name: Money
                        rect: true
                        components: [{type: UICurrencyNode2, destination: ., currencyCountText: Amount, prefName: G_Money}]
                        children: [{name: Amount, rect: true, components: [{type: Text}]}]
                      - name: Words
                        rect: true
                        components: [{type: UIKillText, texts: [W1:Text, W2:Text]}]
                        children:
                          - {name: W1, rect: true, components: [{type: Text, enabled: false}]}
                          - {name: W2, rect: true, components: [{type: Text, enabled: false}]}
        )");
        // The menu is fetched through the connector, as the game reaches it. If it is missing, the
        // fatal check below ends the set-up and gtest skips the test body.
        menu = UIConnector::GetGameMenu();
        ASSERT_NE(menu, nullptr);
        words = ui.transform().Find("HUD/Menu/Words")->object().Get<UIKillText>();
        above = &Spawn(R"(
            name: Above
            components:
              - {type: OverheadText, textMesh: Lift/Label, icon: Lift/Icon, fadeTime: 0.3, upShiftHeight: 0.4}
              - {type: MoneyFeedback, textRender: ".:OverheadText", forgetTime: 1}
            children:
              - name: Lift
                children:
                  - {name: Label, components: [{type: TextMesh}]}
                  - {name: Icon, components: [{type: SpriteRenderer}]}
        )");
        // One frame runs here, so a test begins with widgets that have already been through a
        // frame.
        Step();
    }
    std::string Label() const { return above->transform().Find("Lift/Label")->object().Get<TextMesh>()->text; }
    // Reads a slot as the player sees it: a switched-off slot gives "", whatever text it still
    // holds from an earlier word.
    std::string Word(int slot) const {
        const Text* text = words->texts[static_cast<std::size_t>(slot)].get();
        return text->enabled() ? text->text : "";
    }

    UIGameMenu* menu = nullptr;
    UIKillText* words = nullptr;
    SceneObject* above = nullptr;
};

TEST_F(HudTest, GoldIsStoredAtOnceAndOnlyCoinsWaitForTheLevelsReport) {
    menu->AddGold(5, "inlevel_money");
    menu->AddGold(7, "inlevel_money");
    menu->AddGold(100, "tutor_money");
    // 40 + 5 + 7 + 100 = 152 is stored without a frame in between. The sum for the report takes
    // the two "inlevel_money" amounts, 5 + 7 = 12, and leaves out "tutor_money".
    EXPECT_EQ(app().prefs().GetInt("G_Money"), 152);
    EXPECT_EQ(menu->analyticsGoldSum(), 12);
    EXPECT_EQ(menu->currencyNode->shownAmount(), 152) << "no count-up in the level";
    menu->SendGoldAnalyticsEvent();
    EXPECT_EQ(menu->analyticsGoldSum(), 0);
}

TEST_F(HudTest, QuickCoinsGrowOneSumOverTheAgentThatStartsAgainAfterAPause) {
    menu->AddGold(5, "inlevel_money");
    Step();
    EXPECT_EQ(Label(), "+5");
    StepSeconds(0.1f);
    menu->AddGold(5, "inlevel_money");
    EXPECT_EQ(Label(), "+10");
    // 1.2 s is longer than the forgetTime of 1 set in the fixture, so the next coin starts from +5
    // instead of making +15. The 0.1 s pause above is well within it.
    StepSeconds(1.2f);
    menu->AddGold(5, "inlevel_money");
    EXPECT_EQ(Label(), "+5");
}

TEST_F(HudTest, TheTextOverTheAgentKeepsAHigherPriorityUntilItRunsOut) {
    OverheadText& text = *above->Get<OverheadText>();
    text.SetText(3, "HIDDEN", Color::kWhite, 1);
    // Priority 1 comes while priority 3 still has its second to run, so the label must not change.
    text.SetText(1, "+5", Color::kWhite, 1);
    EXPECT_EQ(Label(), "HIDDEN");
    // 63 frames, just over the one second given to the text; the priority then falls to -1, and
    // the same +5 that was refused before is taken.
    StepSeconds(1.05f);
    EXPECT_EQ(text.currentPriority(), -1);
    text.SetText(1, "+5", Color::kWhite, 1);
    EXPECT_EQ(Label(), "+5");
    text.Clear();
    // Clear hides the text through its alpha, and at once: no frame is stepped before the check.
    EXPECT_EQ(above->transform().Find("Lift/Label")->object().Get<TextMesh>()->color.a, 0);
}

TEST_F(HudTest, ComboWordsAndWhenTheyAreDropped) {
    StepSeconds(2.1f);  // the slots count as used at start-up until two seconds of real time pass
    struct Case {
        int nMode;
        const char* word;
    } cases[] = {{0, "双杀!"}, {1, "三杀!"}, {2, "不可阻挡!!!"}, {5, "不可阻挡!!!"}};
    for (const Case& c : cases) {
        menu->NotifyComboKill(c.nMode);
        EXPECT_EQ(Word(0), c.word) << c.nMode;
        // 126 frames, more than the two seconds a slot stays taken, so each case finds slot 0 free
        // again.
        StepSeconds(2.1f);
    }
    menu->NotifyComboKill(0);
    menu->NotifyComboKill(1);
    menu->NotifyComboKill(2);  // both slots are taken: dropped
    EXPECT_EQ(Word(0), "双杀!");
    EXPECT_EQ(Word(1), "三杀!");
    // The wait is shorter than the two seconds above: the word is gone from view before its slot
    // may be used again.
    StepSeconds(1.6f);
    EXPECT_EQ(Word(0), "") << "a word fades out and its slot switches off";
}

TEST_F(HudTest, TheLastKillTurnsTheNumberIntoACheckMark) {
    menu->SetKillAmount(2);
    // The argument is the number of kills still to go, not the number made: 2 are set, then 1 and
    // 0 are passed. The check mark must wait for the 0.
    menu->Kill(1);
    StepSeconds(0.7f);
    auto* check = menu->killsCheck.get();
    EXPECT_FALSE(check->object().activeSelf());
    menu->Kill(0);
    EXPECT_TRUE(menu->flash->enabled());
    StepSeconds(0.7f);
    EXPECT_TRUE(check->object().activeSelf());
    // 1.2 s after the last kill in all. By then the check mark has faded in over the number, which
    // has faded out.
    StepSeconds(0.5f);
    EXPECT_NEAR(check->color.a, 1, 1e-3f);
    EXPECT_NEAR(menu->killsAmount->color.a, 0, 1e-3f);
    EXPECT_FALSE(menu->flash->enabled());
}

TEST_F(HudTest, AKillRightAfterAnotherFlashesAgain) {
    menu->SetKillAmount(3);
    menu->Kill(2);
    StepSeconds(0.1f);
    menu->Kill(1);
    EXPECT_TRUE(menu->flash->enabled());
    // Read in the same frame as the second kill: the alpha is back at 0.2, where a flash begins,
    // instead of going on from the first one.
    EXPECT_NEAR(menu->flash->color.a, 0.2f, 1e-3f);
    // Now 0.3 s after the first kill but 0.2 s after the second. The image must still be on, so
    // the end of the first flash may not switch off the second.
    StepSeconds(0.2f);
    EXPECT_TRUE(menu->flash->enabled());
    StepSeconds(0.3f);
    EXPECT_FALSE(menu->flash->enabled());
}

TEST_F(HudTest, TheHintFollowsTheHoldAndGoesForGoodWhenDismissed) {
    menu->Appear();
    StepSeconds(0.4f);
    EXPECT_NEAR(menu->canvasGroup->alpha, 1, 1e-3f);
    EXPECT_NEAR(menu->tutorAlpha(), 1, 1e-3f);
    // The menu watches this field during its frames, so the hint fades over the next steps rather
    // than at the assignment.
    menu->hideTutor = true;
    StepSeconds(0.3f);
    EXPECT_NEAR(menu->tutorAlpha(), 0, 1e-3f);
}

TEST(AmmoColours, TheTextCounterColoursByHowFullTheWeaponIs) {
    UIBulletsCounterProposal counter;
    counter.fullAmmo = Color::kWhite;
    counter.highAmmo = Color(1, 1, 0, 1);
    counter.lowAmmo = Color(1, 0, 0, 1);
    for (int ammo = 0; ammo <= 10; ++ammo) {
        // With 10 rounds the colours change between 8 and 9 and between 3 and 4: 9 and 10 are
        // full, 4 to 8 high, 0 to 3 low. The loop covers both edges and an empty weapon.
        const Color expected = ammo >= 9 ? counter.fullAmmo : ammo >= 4 ? counter.highAmmo : counter.lowAmmo;
        EXPECT_EQ(counter.ColorFor(ammo, 10), expected) << ammo;
    }
}

class HudWidgetTest : public testing::GameTest {};

TEST_F(HudWidgetTest, TrailingBarsSnapUpOnAHealAndDrainAfterAHit) {
    SceneObject& agent = Spawn(R"(
        name: Agent
        children:
          - name: Bar
            components:
              - type: HealthBarUI
                barBack: Back
                bars: [{bar: H}, {bar: HT}, {bar: A}, {bar: AT}]
            children:
              - {name: Back, components: [{type: SpriteRenderer}]}
              - {name: H, components: [{type: SpriteRenderer}]}
              - {name: HT, components: [{type: SpriteRenderer}]}
              - {name: A, components: [{type: SpriteRenderer}]}
              - {name: AT, components: [{type: SpriteRenderer}]}
    )");
    // The bars keep the order of the YAML list, so bars[1] is HT, the bar that trails behind H.
    HealthBarUI& bar = *agent.transform().Find("Bar")->object().Get<HealthBarUI>();
    bar.UpdateHealth(0.4f, 0);
    Step();
    // After one frame the trailing bar must still be above the new value of 0.4; three seconds
    // later it has come down to it.
    EXPECT_GT(bar.bars[1].fill, 0.4f) << "a loss drains";
    StepSeconds(3);
    EXPECT_NEAR(bar.bars[1].fill, 0.4f, 0.01f);
    bar.UpdateHealth(0.9f, 0);
    Step();
    // The rise to 0.9 is complete after a single frame, hence the exact comparison instead of a
    // tolerance.
    EXPECT_FLOAT_EQ(bar.bars[1].fill, 0.9f) << "a heal snaps";
    bar.FadeHealth();
    StepSeconds(0.4f);
    EXPECT_TRUE(bar.isFaded());
    bar.AppearHealth();
    // Checked without a frame in between: the faded state ends with the call, not with the end of
    // an animation.
    EXPECT_FALSE(bar.isFaded());
}

TEST_F(HudWidgetTest, AReversedBlinkingRingEmptiesAndBlinksInItsLastSecondAndAHalf) {
    Spawn("{name: Timer, components: [{type: SingletonTimer}]}");
    // The template is written before the manager that names it is spawned. The first write also
    // points the loader at this test's own folder.
    WriteContent("templates/ring.yaml", R"(
        rect: {sizeDelta: [100, 100]}
        components: [{type: UITimer, backImage: Back, fillImage: Fill}]
        children:
          - {name: Back, rect: true, components: [{type: Image}]}
          - {name: Fill, rect: true, components: [{type: Image}]}
    )");
    Spawn(R"(
        name: Rings
        rect: true
        components:
          - {type: Canvas}
          - {type: UITimerManager, canvasRect: ., timerTemplate: "@templates/ring"}
    )");
    SceneObject& spot = Spawn("{name: Spot}");
    bool fired = false;
    SingletonTimer::Handle handle = SingletonTimer::AddTimer(3, Callback(spot.transform(), [&] { fired = true; }));
    UITimer* ring = UITimerManager::AddTimer(spot.transform(), {0, 1, 0}, handle);
    ASSERT_NE(ring, nullptr);
    ring->SetupVisual(true, false, true, Color::kWhite);
    // The reference turns false when the ring is destroyed. The raw pointer would not show this
    // and must not be read after the timer has fired.
    Ref<UITimer> kept(ring);
    StepSeconds(1);
    // One of three seconds has passed, so a ring that empties stands at 2/3. The tolerance of 0.02
    // is 0.06 s, between three and four frames.
    EXPECT_NEAR(ring->fill(), 1 - 1.0f / 3, 0.02f);
    EXPECT_TRUE(ring->imagesShown());
    int shown = 0, hidden = 0;
    StepSeconds(1.55f);
    // Sampling starts at 2.55 s and ends near 2.88 s, within the last second and a half. Both
    // states must turn up, but the test does not depend on the exact rhythm.
    for (int i = 0; i < 20; ++i) {
        Step();
        (ring->imagesShown() ? shown : hidden)++;
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
    // Brings the total to about 3.4 s, past the timer's three.
    StepSeconds(0.5f);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(kept) << "the ring goes with its timer";
}

}  // namespace
}  // namespace tf
