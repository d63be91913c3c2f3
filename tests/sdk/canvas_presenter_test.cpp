/*
 * Opens the cards that the SDK channel and publisher show over the game, and checks their layout,
 * their answers and which touches they take. Requests go in through the channel or the publisher,
 * and the presenter is then asked which card is there. Taps are sent to parts of a card by path,
 * and an advertisement's result comes back through a callback tied to an owner object. A step
 * follows each request before the card is inspected. The last test changes the scene under open
 * cards, which must survive although the area and the owner they refer to do not.
 */
#include "sdk/canvas_presenter.h"

#include "card_screen_fixture.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "sdk/sdk_callback.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tf::testing {
namespace {

/// The game's side of the screen: a camera, and a canvas with a rectangle kept for a native
/// advertisement.
struct GameScreen {
    // Belongs to the scene, so it must not be used once another scene has been loaded.
    RectTransform* nativeArea = nullptr;
};

GameScreen MakeGameScreen(Scene& scene) {
    SceneObject& camera = SceneObject::Create("Camera", scene);
    camera.SetTag("MainCamera");
    camera.Add<Camera>().backgroundColor = Color(0.5f, 0.65f, 0.72f, 1);
    SceneObject& canvas = SceneObject::CreateRect("GameCanvas", scene);
    canvas.Add<Canvas>();
    canvas.Add<CanvasScaler>();
    SceneObject& area = SceneObject::CreateRect("NativeArea", canvas.transform());
    auto& rect = static_cast<RectTransform&>(area.transform());
    rect.SetSizeDelta({760, 420});
    rect.SetAnchoredPosition({0, -200});
    return GameScreen{&rect};
}

/// How to open one kind of card, and how to put it away again.
struct Opening {
    CardKind kind;
    std::string name;
    // The game screen is passed in for the native card, which needs an area to sit on; the others
    // ignore it.
    std::function<void(CardScreenTest&, GameScreen&)> open;
    std::function<void(CardScreenTest&)> close;
};

class CardLooks : public CardScreenTest {
protected:
    void OpenAndClose(const Opening& opening, const std::string& shape, GameScreen& game);
};

// Takes one card through its whole life: open, step, measure, close, step, gone. As the card must
// have left the presenter at the end, the next opening starts without it.
void CardLooks::OpenAndClose(const Opening& opening, const std::string& shape, GameScreen& game) {
    SCOPED_TRACE(opening.name + " at " + shape);
    opening.open(*this, game);
    Step();
    SceneObject* card = presenter().Find(opening.kind);
    // A failure here leaves this function only, so the caller still goes on to the remaining
    // cards.
    ASSERT_NE(card, nullptr);
    Shot("card_" + opening.name + "_" + shape);
    // What a player must hit is big enough, every word has its letters and fits its place.
    for (Button* button : card->GetAllInChildren<Button>()) {
        const auto corners = static_cast<RectTransform&>(button->transform()).worldCorners();
        // Dividing by the scale factor turns pixels into canvas units, so one limit serves all
        // screen shapes. At a factor of 0.5, 130 units are 65 pixels.
        const glm::vec2 units = glm::vec2(corners[2] - corners[0]) / presenter().root()->Get<Canvas>()->scaleFactor();
        EXPECT_GE(units.x, 130) << button->object().name();
        EXPECT_GE(units.y, 130) << button->object().name();
    }
    for (Text* text : card->GetAllInChildren<Text>()) {
        EXPECT_TRUE(text->missingGlyphs().empty()) << text->text;
        const glm::vec2 room = static_cast<RectTransform&>(text->transform()).rect().size;
        // One unit of slack keeps rounding in the text measure from failing a text that fits
        // exactly.
        EXPECT_LE(text->textSize().x, room.x + 1) << text->text;
        EXPECT_LE(text->textSize().y, room.y + 1) << text->text;
    }
    opening.close(*this);
    Step();
    EXPECT_EQ(presenter().Find(opening.kind), nullptr);
}

TEST_F(CardLooks, EveryCardFitsTheScreenShapesAndItsButtonsAreBigEnough) {
    // Makes a closing action that taps the given path on the first card that has it. Several cards
    // share Panel/Close, so this finds the right one only while a single card is open. The path is
    // captured by value because the action runs long after this call has returned.
    const auto tap = [](const std::string& path) {
        return [path](CardScreenTest& test) {
            // Which card: the one that is there.
            for (CardKind kind :
                 {CardKind::Rewarded, CardKind::Interstitial, CardKind::RateDialog, CardKind::ExitDialog,
                  CardKind::PrivacyPolicy, CardKind::UserAgreement, CardKind::MoreGames})
                if (test.Part(kind, path)) return test.TapOn(kind, path);
            ADD_FAILURE() << "no card has " << path;
        };
    };
    // Banner, native and promotion cards are put away by a call to the channel, the others by a
    // tap on a button of their own. That is why the search above leaves those three kinds out.
    const std::vector<Opening> openings = {
        {CardKind::Rewarded, "rewarded", [](auto& t, auto&) { t.channel().OpenAd("level_fail_mfzs", {}); },
         tap("Panel/Buttons/Skip")},
        {CardKind::Interstitial, "interstitial", [](auto& t, auto&) { t.channel().OpenAd("level_end", {}); },
         tap("Panel/Close")},
        {CardKind::Banner, "banner", [](auto& t, auto&) { t.channel().OpenAd("banner", {}); },
         [](auto& t) { t.channel().CloseAd("banner"); }},
        {CardKind::Native, "native",
         [](auto& t, GameScreen& g) { t.channel().OpenNativeAd(g.nativeArea, "native_victory"); },
         [](auto& t) { t.channel().CloseAd("native_victory"); }},
        {CardKind::Promotion, "promotion", [](auto& t, auto&) { t.channel().SetVisible(true); },
         [](auto& t) { t.channel().SetVisible(false); }},
        {CardKind::RateDialog, "rate", [](auto& t, auto&) { t.publisher().ShowRateApp(); },
         tap("Panel/Buttons/NotNow")},
        {CardKind::ExitDialog, "exit", [](auto& t, auto&) { t.channel().OpenExitGame(); }, tap("Panel/Buttons/Stay")},
        {CardKind::PrivacyPolicy, "privacy", [](auto& t, auto&) { t.channel().OpenPrivacyPolicy(); },
         tap("Panel/Close")},
        {CardKind::UserAgreement, "agreement", [](auto& t, auto&) { t.channel().OpenUserAgreementByWeb(); },
         tap("Panel/Close")},
        {CardKind::MoreGames, "more_games", [](auto& t, auto&) { t.channel().OpenMoreGame(); }, tap("Panel/Close")},
    };
    struct Shape {
        std::string name;
        glm::ivec2 size;
    };
    for (const Shape& shape : {Shape{"9x16", {540, 960}}, Shape{"9x21", {540, 1260}}, Shape{"3x4", {720, 960}}}) {
        // The screen is started anew for each shape, so the game's camera and canvas have to be
        // made again as well.
        Start(shape.size);
        GameScreen game = MakeGameScreen(scene());
        for (const Opening& opening : openings) OpenAndClose(opening, shape.name, game);
    }
}

using CardScreen = CardScreenTest;

/// Catches the answers of advertisements.
struct Answers {
    std::vector<bool> results;
    // The callback points back at this object, so the Answers must outlive the card. The owner
    // decides whether the answer is delivered: once it is gone, results stays empty.
    SdkCallback<bool> For(const Object& owner) {
        return SdkCallback<bool>(owner, [this](bool watched) { results.push_back(watched); });
    }
};

/// Lower left and upper right corners of an interface rectangle on the screen.
std::pair<glm::vec2, glm::vec2> ScreenBox(const Transform& rect) {
    const auto corners = static_cast<const RectTransform&>(rect).worldCorners();
    return {glm::vec2(corners[0]), glm::vec2(corners[2])};
}

TEST_F(CardScreen, ARewardedCardCountsDownInRealTimeAndIsWatchedOnlyWhenClosedAfterwards) {
    struct Case {
        float tapAfter;  // seconds after it opened
        const char* button;
        bool watched;
    };
    SceneObject& screen = SceneObject::Create("death screen", scene());
    // With the scale at 0 a countdown in game time would stay at 3 for good and the Done button
    // would never come.
    Time::SetTimeScale(0);  // the game stands still behind the card
    // One second in, the card can just be skipped and answers false. At 3.1 seconds the count of 3
    // has run out, and Done answers true.
    for (const Case c : {Case{1, "Panel/Buttons/Skip", false}, Case{3.1f, "Panel/Buttons/Done", true}}) {
        SCOPED_TRACE(c.button);
        Answers answers;
        channel().OpenAd("level_fail_mfzs", answers.For(screen));
        Step();
        EXPECT_TRUE(channel().IsShowingCard());
        ASSERT_NE(Part(CardKind::Rewarded, "Panel/Screen/Countdown/Seconds"), nullptr);
        EXPECT_EQ(Part(CardKind::Rewarded, "Panel/Screen/Countdown/Seconds")->Get<Text>()->text, "3");
        StepSeconds(c.tapAfter);
        Shot(std::string("rewarded_after_") + (c.watched ? "countdown" : "one_second"));
        // Countdown and Skip are shown together while the count runs, and Done takes their place
        // when it ends.
        const bool counting = !c.watched;
        EXPECT_EQ(Part(CardKind::Rewarded, "Panel/Screen/Countdown")->activeInHierarchy(), counting);
        EXPECT_EQ(Part(CardKind::Rewarded, "Panel/Buttons/Skip")->activeInHierarchy(), counting);
        EXPECT_EQ(Part(CardKind::Rewarded, "Panel/Buttons/Done")->activeInHierarchy(), !counting);
        if (counting) {
            EXPECT_EQ(Part(CardKind::Rewarded, "Panel/Screen/Countdown/Seconds")->Get<Text>()->text, "2");
        }
        // The end of the countdown alone gives no answer; the card waits for the player to close
        // it.
        EXPECT_TRUE(answers.results.empty());
        TapOn(CardKind::Rewarded, c.button);
        EXPECT_EQ(answers.results, std::vector<bool>{c.watched});
        EXPECT_FALSE(channel().IsShowingCard());
        EXPECT_EQ(presenter().Find(CardKind::Rewarded), nullptr);
    }
}

TEST_F(CardScreen, TheExitCardsStayGoesBackToTheGameAndItsQuitQuits) {
    channel().OpenExitGame();
    Step();
    TapOn(CardKind::ExitDialog, "Panel/Buttons/Stay");
    EXPECT_FALSE(app().quitting());
    EXPECT_EQ(presenter().Find(CardKind::ExitDialog), nullptr);
    EXPECT_FALSE(channel().IsShowingCard());

    // Opened a second time, which also shows that Stay left the channel free to show the card
    // again.
    channel().OpenExitGame();
    Step();
    TapOn(CardKind::ExitDialog, "Panel/Buttons/Quit");
    EXPECT_TRUE(app().quitting());
}

TEST_F(CardScreen, ABannerLetsTheGameBelowHaveItsTouchesButARewardedCardTakesThemAll) {
    // A game button that covers the whole screen.
    SceneObject& canvas = SceneObject::CreateRect("GameCanvas", scene());
    canvas.Add<Canvas>();
    canvas.Add<CanvasScaler>();
    SceneObject& everywhere = SceneObject::CreateRect("Everywhere", canvas.transform());
    auto& rect = static_cast<RectTransform&>(everywhere.transform());
    // Anchors at opposite corners with no extra size stretch the button over the whole canvas,
    // whatever the screen's size.
    rect.SetAnchors(glm::vec2(0), glm::vec2(1));
    rect.SetSizeDelta(glm::vec2(0));
    everywhere.Add<UiImage>();
    int clicks = 0;
    everywhere.Add<Button>().clicked.Add(everywhere, [&] { ++clicks; });
    Step();
    const glm::vec2 middle(270, 480);
    Tap(middle);
    // Shows that the button works with no card open; without this, the unchanged counts below
    // would prove nothing.
    ASSERT_EQ(clicks, 1);

    channel().OpenAd("banner", {});
    Step();
    ASSERT_NE(presenter().Find(CardKind::Banner), nullptr);
    Tap(middle);
    EXPECT_EQ(clicks, 2) << "above the strip the game has the touch";
    // The count must stay at 2: the strip lies over the button and keeps the touch for itself.
    Tap(ScreenCentre(Part(CardKind::Banner, "Strip")->transform()));
    EXPECT_EQ(clicks, 2) << "the strip itself takes it";

    // The banner is still open, so the rewarded card has to block the game with another card
    // present.
    channel().OpenAd("revive_mfzs", {});
    Step();
    Tap(middle);
    // A point far from the middle, to show that touches near the edge are held back as well.
    Tap({20, 900});
    EXPECT_EQ(clicks, 2) << "behind a rewarded card the game gets no touch";
    EXPECT_NE(presenter().Find(CardKind::Rewarded), nullptr);
}

TEST_F(CardScreen, ANativeCardFollowsItsAreaAndCardsOutliveASceneLoad) {
    GameScreen game = MakeGameScreen(scene());
    Step();
    channel().OpenNativeAd(game.nativeArea, "native_victory");
    Step(2);
    SceneObject* face = Part(CardKind::Native, "Face");
    ASSERT_NE(face, nullptr);
    // The area is moved while the card is open, so placing the card once when it opens would not
    // be enough.
    for (const glm::vec2 place : {glm::vec2(0, -200), glm::vec2(100, 500)}) {
        game.nativeArea->SetAnchoredPosition(place);
        Step(2);
        const auto [areaLow, areaHigh] = ScreenBox(*game.nativeArea);
        const auto [faceLow, faceHigh] = ScreenBox(face->transform());
        // Comparing two opposite corners covers the size as well as the place, to within half a
        // pixel.
        EXPECT_NEAR(glm::distance(areaLow, faceLow), 0, 0.5f);
        EXPECT_NEAR(glm::distance(areaHigh, faceHigh), 0, 0.5f);
    }
    // The owner is made in the scene that is about to be replaced, so that it disappears while its
    // card is still open.
    SceneObject& screen = SceneObject::Create("shop", scene());
    Answers answers;
    channel().OpenAd("coins_mfzs", answers.For(screen));
    Step();

    Scenes::Load("widgets");
    Step(2);
    ASSERT_NE(Search::Find("Canvas/Panel"), nullptr) << "the other scene is there";
    EXPECT_NE(presenter().Find(CardKind::Native), nullptr);
    // The native card itself stays with the presenter; just its face is hidden, as there is no
    // area left to follow. The face pointer from before the load is still good because the card
    // was not part of that scene.
    EXPECT_FALSE(face->activeSelf()) << "its area went with the old scene";
    ASSERT_NE(presenter().Find(CardKind::Rewarded), nullptr);
    EXPECT_TRUE(presenter().Find(CardKind::Rewarded)->activeInHierarchy());
    // Together with the steps already taken, this carries the countdown past its end, so Done can
    // be tapped.
    StepSeconds(3);
    Shot("rewarded_over_another_scene");
    TapOn(CardKind::Rewarded, "Panel/Buttons/Done");
    // The card must still close and free the channel, even though nobody is left to hear the
    // answer.
    EXPECT_TRUE(answers.results.empty()) << "its owner went with the old scene";
    EXPECT_EQ(presenter().Find(CardKind::Rewarded), nullptr);
    EXPECT_FALSE(channel().IsShowingCard());
}

}  // namespace
}  // namespace tf::testing
