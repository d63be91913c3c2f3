/*
 * Builds small scenes from inline descriptions, drives one interface component at a time and
 * compares its state after a set number of frames. The progress row has a fixture that spawns it
 * from an icon template; the overlays share a plain game fixture, and the payment split is plain
 * arithmetic that needs no scene. Where a component reads stored values or flags, the test sets
 * them before the spawn or press that reads them.
 */
#include "ui/screens/boss_overlays.h"
#include "ui/screens/ui_boss_kill_screen.h"
#include "ui/screens/ui_level_progress_node.h"
#include "ui/screens/ui_main_menu.h"

#include "engine/core/time.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "flow/levels/level_pack.h"
#include "flow/services/singleton_haptic.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tf {
namespace {

using State = UILevelProgessLevelIcon::State;

class ProgressRowTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Spawn("{name: Timer, components: [{type: SingletonTimer}]}");
        // Written before the row is spawned, since the row refers to it as @templates/icon. The
        // names D and S tie the two icon fields to the child images below.
        WriteContent("templates/icon.yaml", R"(
            rect: {sizeDelta: [80, 80]}
            components: [{type: UILevelProgessLevelIcon, defaultIcon: D, shopIcon: S}]
            children:
              - {name: D, rect: true, components: [{type: Image}]}
              - {name: S, rect: true, components: [{type: Image}]}
        )");
        SceneObject& row = Spawn(R"(
            name: Row
            rect: true
            components:
              - {type: Canvas}
              - {type: UILevelProgessNode, iconTemplate: "@templates/icon", iconsLayout: Icons, contractN: Label}
            children:
              - {name: Icons, rect: true}
              - {name: Label, rect: true, components: [{type: Text}]}
        )");
        node = row.Get<UILevelProgessNode>();
    }
    /// A pack of these levels; the last one is the boss's.
    LevelPack& Pack(std::vector<LevelType> types) {
        // Each pack has its own allocation, so a reference returned earlier stays valid when the
        // vector grows. The fixture owns the packs for the whole test.
        packs.push_back(std::make_unique<LevelPack>());
        for (LevelType type : types) packs.back()->levelsQueue.push_back(LevelInfo{{}, type});
        return *packs.back();
    }
    std::vector<std::unique_ptr<LevelPack>> packs;
    std::vector<State> States() const {
        std::vector<State> states;
        for (const auto& icon : node->Icons()) states.push_back(icon->GetState());
        return states;
    }
    UILevelProgessNode* node = nullptr;
};

TEST_F(ProgressRowTest, TheRowMarksClearedLevelsAndLeavesTheBossOut) {
    const LevelPack& pack =
        Pack({LevelType::Default, LevelType::Shop, LevelType::Default, LevelType::Default, LevelType::Default});
    // Five levels with the boss last give four icons, and two of them are cleared. The cleared
    // icons blink red with blinkingPrev and are plain red without it. With blinkingLast the icon
    // at index 2, the first one not cleared, blinks yellow, or turns red when transitionToRed is
    // set as well.
    struct Case {
        bool blinkingLast, blinkingPrev, transitionToRed;
        std::vector<State> states;
    } cases[] = {
        {false, true, false, {State::RedBlinking, State::RedBlinking, State::Clear, State::Clear}},
        {true, false, false, {State::Red, State::Red, State::YellowBlinking, State::Clear}},
        {true, false, true, {State::Red, State::Red, State::TransitionToRed, State::Clear}},
    };
    for (const Case& c : cases) {
        node->Build(pack, 4, 2, c.blinkingLast, c.blinkingPrev, c.transitionToRed);
        Step();  // the previous row's icons go at the end of the frame
        EXPECT_EQ(States(), c.states);
    }
    // The label takes its number from the second argument of Build(), not from the count of
    // cleared levels.
    EXPECT_EQ(node->object().transform().Find("Label")->object().Get<Text>()->text, "目标 4");
    EXPECT_TRUE(node->Icons()[1]->image() == node->Icons()[1]->shopIcon.get()) << "a shop level shows the cart";
    // An index past the four icons gives the zero vector instead of failing.
    EXPECT_EQ(node->GetElementPosition(9), glm::vec3(0));

    node->Build(Pack({LevelType::Default}), 1, 0, true, false, false);
    EXPECT_TRUE(node->Icons().empty()) << "a pack of only its boss has no studs";
}

TEST_F(ProgressRowTest, ALostLevelPopsAwayOverAWhiteCopy) {
    // Three levels leave two icons; the first is cleared and the second is not, so one call can
    // show both outcomes.
    node->Build(Pack({LevelType::Default, LevelType::Default, LevelType::Default}), 1, 1, false, true, false);
    node->ChangeState(State::KOSTYL_STATE, 0.5f);
    // Taken before time passes, so it points at the icon's own image and not at the copy.
    UiImage* lost = node->Icons()[0]->image();
    StepSeconds(1);
    EXPECT_NEAR(lost->color.a, 0, 1e-3f);
    EXPECT_EQ(node->Icons()[1]->GetState(), State::Clear) << "a clear level is left alone";
    // The template gives each icon two children, D and S; the third is the copy.
    EXPECT_EQ(lost->transform().parent()->children().size(), 3u) << "the white copy stays behind";
}

TEST(ContractCard, FivePaymentsAddUpToTheWholeReward) {
    // Covers zero, a reward smaller than the number of payments, an even split and two that leave
    // a remainder.
    for (int reward : {0, 4, 100, 102, 999}) {
        int paid = 0;
        for (int i = 0; i < UIMainMenuConnections::kPayments; ++i) paid += UIMainMenuConnections::Payment(reward, i);
        EXPECT_EQ(paid, reward);
    }
    EXPECT_EQ(UIMainMenuConnections::Payment(102, 0), 20);
    // The last payment takes up the remainder: four times 20 is 80, and 102 less 80 is 22.
    EXPECT_EQ(UIMainMenuConnections::Payment(102, 4), 22);
}

class OverlayTest : public testing::GameTest {};

TEST_F(OverlayTest, TheRatePromptIsShownOnceAndRunsItsCloseHandlersAtOnce) {
    SceneObject& prompt = Spawn("{name: Rate, rect: true, components: [{type: UIRateUsScreen}]}");
    UIRateUsScreen& rate = *prompt.Get<UIRateUsScreen>();
    EXPECT_FALSE(UIRateUsScreen::IsRateShown());
    int closed = 0;
    rate.SetOnCloseListener(prompt, [&] { ++closed; });
    rate.ShowRatePopup();
    // No frame has run since ShowRatePopup(), so the handler must have been called from inside it.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(UIRateUsScreen::IsRateShown());
    EXPECT_EQ(app().prefs().GetInt("rateus_showed"), 1);
    EXPECT_FALSE(prompt.activeSelf());
}

TEST_F(OverlayTest, TheSettingsStripGrowsWithItsShownButtons) {
    SceneObject& panel = Spawn(R"(
        name: Settings
        rect: true
        components:
          - {type: Canvas}
          - {type: UICustomSettings, settimgsImg: Gear, bgImg: Strip, hasVibro: false, hasSound: false, hasRestore: false, hasInfo: false, hasPrivate: false}
        children:
          - {name: Gear, rect: true, components: [{type: Image}]}
          - {name: Strip, rect: true, components: [{type: Image}]}
    )");
    UICustomSettings& settings = *panel.Get<UICustomSettings>();
    RectTransform& strip = static_cast<RectTransform&>(panel.transform().Find("Strip")->object().transform());
    // The height grows evenly from 152 with no buttons to 880 with all five. Two buttons are two
    // fifths of the way: 152 + 728 * 0.4 = 443.2.
    struct Case {
        int shown;
        float height;
    } cases[] = {{0, 152}, {2, 152 + (880 - 152) * 0.4f}, {5, 880}};
    for (const Case& c : cases) {
        // The flags are set while the strip is closed, and the next press has to take the new
        // count into account. The buttons are switched on in a fixed order, so a count of 2 means
        // vibration and sound.
        settings.hasVibro = c.shown > 0;
        settings.hasSound = c.shown > 1;
        settings.hasRestore = c.shown > 2;
        settings.hasInfo = c.shown > 3;
        settings.hasPrivate = c.shown > 4;
        settings.SettingsPressed();  // opens
        StepSeconds(0.35f);
        EXPECT_NEAR(strip.sizeDelta().y, c.height, 0.5f) << c.shown << " buttons";
        // Each round has to end closed, because the same call toggles: a strip left open would
        // make the next round's first press close it.
        settings.SettingsPressed();  // closes
        StepSeconds(0.35f);
        EXPECT_NEAR(strip.sizeDelta().y, 152, 0.5f);
    }
    EXPECT_FALSE(settings.hasFeedBack) << "only one channel has the feedback button";
}

TEST_F(OverlayTest, TheOlderPanelOnlySavesItsSwitchesAndTellsItsListeners) {
    // Stored before the panel is spawned, because the panel reads its switches when it is enabled.
    app().prefs().SetInt("kVibroMuted", 1);
    SceneObject& panel = Spawn(R"(
        name: Old
        rect: true
        components:
          - {type: Canvas}
          - {type: UISettings, settimgsImg: Gear, bgImg: Strip}
        children:
          - {name: Gear, rect: true, components: [{type: Image}]}
          - {name: Strip, rect: true, components: [{type: Image}]}
    )");
    UISettings& settings = *panel.Get<UISettings>();
    EXPECT_TRUE(settings.vibroMuted) << "read from the store when enabled";
    EXPECT_FALSE(SingletonHaptic::hasHaptic());
    std::vector<bool> told;
    UISettings::SoundMuted().Add(panel, [&](bool muted) { told.push_back(muted); });
    settings.SoundPressed();
    settings.SoundPressed();
    // Two presses mute and unmute, and the listener hears of both in order; the value already
    // present when it was added is not reported to it.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(app().prefs().GetInt("kSoundMuted"), 0);
    // Vibration started out muted, so a single press switches it on again, in the store and for
    // SingletonHaptic alike.
    settings.VibroPressed();
    EXPECT_EQ(app().prefs().GetInt("kVibroMuted"), 0);
    EXPECT_TRUE(SingletonHaptic::hasHaptic());
}

TEST_F(OverlayTest, TheGuideStopsTimeAfterHalfASecondAndTakesATapOnlyAfterASecond) {
    // Real time follows the fixed frames here, as unscaled time does.
    app().SetClock([] { return static_cast<double>(Time::frameCount()) / 60.0; });
    Spawn("{name: Timer, components: [{type: SingletonTimer}]}");
    SceneObject& guide = Spawn(R"(
        name: Guide
        rect: true
        active: false
        components:
          - {type: Canvas}
          - {type: GuidFightScreen, tips: Marker/Target/Tip, maskGuidance: Mask, target: Marker/Target}
        children:
          - name: Mask
            rect: true
            components: [{type: Image}, {type: Button}, {type: CircleGuidance, hole: Hole}]
            children: [{name: Hole, rect: true}]
          - name: Marker
            rect: true
            active: false
            children:
              - name: Target
                rect: {sizeDelta: [200, 200]}
                children: [{name: Tip, rect: true}]
    )");
    GuidFightScreen& screen = *guide.Get<GuidFightScreen>();
    Button& mask = *guide.transform().Find("Mask")->object().Get<Button>();
    screen.PlayGuid();
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // 0.6 seconds in all since PlayGuid(), just past the half second after which time stops.
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(app().prefs().GetInt(GuidFightScreen::FIRST_ENEMY_DIED), 1);
    // Time has stood still for only about a tenth of a second, so this tap must be ignored.
    mask.Click();
    EXPECT_TRUE(guide.activeSelf()) << "too early";
    // Brings the total to 1.7 seconds, more than a second after the stop as well as after
    // PlayGuid().
    StepSeconds(1.1f);
    CircleGuidance& circle = *guide.transform().Find("Mask")->object().Get<CircleGuidance>();
    EXPECT_NEAR(circle.shownRadius(), circle.radius(), 1e-3f) << "the hole has closed onto the marker";
    mask.Click();
    EXPECT_FALSE(guide.activeSelf());
    // The tap that closes the guide must also restart time, or the game would stay frozen behind
    // it.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(OverlayTest, TheBossBarsTrailCatchesUpAFifthOfTheGapEachFrame) {
    SceneObject& bar = Spawn(R"(
        name: Bar
        rect: true
        components:
          - {type: Canvas}
          - {type: UIBossHPBar, barImage: Fill, fadeImage: Trail}
        children:
          - {name: Fill, rect: true, components: [{type: Image}]}
          - {name: Trail, rect: true, components: [{type: Image}]}
    )");
    UIBossHPBar& hp = *bar.Get<UIBossHPBar>();
    UiImage& trail = *bar.transform().Find("Trail")->object().Get<UiImage>();
    hp.SetHealth(2, 4, true);
    // The bar itself jumps to 2 / 4 at once; only the trail takes time.
    EXPECT_FLOAT_EQ(hp.barImage->fillAmount, 0.5f);
    Step();
    // The trail starts full: 1 - (1 - 0.5) / 5 = 0.9. The next frame would take a fifth of the
    // remaining 0.4, giving 0.82.
    EXPECT_NEAR(trail.fillAmount, 0.9f, 1e-4f);
    StepSeconds(1);
    EXPECT_NEAR(trail.fillAmount, 0.5f, 1e-3f);
    EXPECT_NEAR(bar.transform().localScale().x, 1, 1e-3f) << "the jolt settles";
}

}  // namespace
}  // namespace tf
