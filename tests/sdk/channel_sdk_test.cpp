/*
 * Drives the local channel SDK through its calls and checks the cards it opens, the answers it
 * gives and when they come. A test installs the SDKs with a services text, opens something, then
 * presses a button, runs frames or withdraws the card from the game's side. An answer to a pressed
 * button arrives within the press, while a refusal or a withdrawal is answered on a later frame.
 * Callbacks are tied to an owner object, and destroying the owner silences them.
 */
#include "sdk/channel/local_channel_sdk.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "sdk/sdk_fixture.h"

namespace tf::testing {
namespace {

using ChannelSdkTest = SdkTest;

/// Catches the one answer of an advertisement.
struct Answers {
    // A list rather than a flag, so that a second answer to the same opening would show.
    std::vector<bool> results;
    // The callback keeps a pointer to this object, which therefore has to outlive any answer still
    // to come.
    SdkCallback<bool> For(const Object& owner) {
        return SdkCallback<bool>(owner, [this](bool watched) { results.push_back(watched); });
    }
};

TEST_F(ChannelSdkTest, ARewardedAdvertisementIsWatchedOnlyWhenClosedAfterItsCountdown) {
    struct Case {
        float closeAfter;  // seconds of unscaled time
        bool watched;
    };
    Install();
    SceneObject& screen = Make("death screen");
    Time::SetTimeScale(0);  // a stopped game still counts the advertisement down
    // The cases close in on the limit from both sides: 2.9 s is not watched, 3 s is, and waiting
    // on to 10 s changes nothing.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2.9f, false}, Case{3, true}, Case{10, true}}) {
        Answers answers;
        channel().OpenAd("level_fail_mfzs", answers.For(screen));
        const Card* card = presenter().Find(CardKind::Rewarded);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->placeholder);
        EXPECT_EQ(card->countdown, LocalChannelSdk::kRewardedSeconds);
        EXPECT_EQ(card->subject, "level_fail_mfzs");
        EXPECT_TRUE(channel().IsShowingCard());
        StepSeconds(c.closeAfter);
        // The end of the countdown alone gives no answer, even after 10 s; the card waits for its
        // button.
        EXPECT_TRUE(answers.results.empty());
        EXPECT_TRUE(presenter().Press(CardButton::Close));
        EXPECT_EQ(answers.results, std::vector<bool>{c.watched}) << "closed after " << c.closeAfter << " s";
        EXPECT_FALSE(channel().IsShowingCard());
        // Two more frames give a repeated answer the chance to appear.
        Step(2);
        EXPECT_EQ(answers.results.size(), 1u);
    }
}

TEST_F(ChannelSdkTest, APatientPlayerWatchesTheRewardedAdvertisementToTheEnd) {
    Install();
    presenter().SetAnswering(HeadlessPresenter::Answering::Patient);
    SceneObject& menu = Make("outfit menu");
    Answers answers;
    Step();
    channel().OpenAd("skin_mfzs", answers.For(menu));
    // After 2.9 s the card is still up; 0.2 s more makes 3.1 s, past the countdown, and the
    // patient presenter has closed it without a press from the test.
    StepSeconds(2.9f);
    EXPECT_TRUE(answers.results.empty());
    EXPECT_TRUE(desk().IsShowingCard());
    StepSeconds(0.2f);
    EXPECT_EQ(answers.results, std::vector<bool>{true});
    EXPECT_FALSE(desk().IsShowingCard());
}

TEST_F(ChannelSdkTest, AnAnswerWhoseOwnerIsGoneIsDroppedAndAThrowingOneIsAFault) {
    Install(R"({"channel": {"rewarded": false}})");
    SceneObject& gone = Make("card");
    Answers answers;
    channel().OpenAd("gold_mfzs", answers.For(gone));  // unavailable: answers on the next frame
    // The owner goes before the frame on which the answer is due, and three frames pass to show
    // that it never arrives.
    SceneObject::Destroy(gone);
    Step(3);
    EXPECT_TRUE(answers.results.empty());

    Reinstall();
    SceneObject& screen = Make("screen");
    SceneObject& kept = Make("other card");
    channel().OpenAd("buff_mfzs", answers.For(screen));
    channel().OpenAd("dj_mfzs", SdkCallback<bool>(kept, [](bool) { throw std::runtime_error("card gone wrong"); }));
    // Here the owner goes while its card is still open, so the card remains and can be closed, but
    // its answer has nowhere to go.
    SceneObject::Destroy(screen);
    StepSeconds(3.5f);
    // Announced before the presses, because the throwing callback runs inside one of them.
    ExpectFaults(1);
    EXPECT_TRUE(presenter().Press(CardButton::Close));
    // Two cards are open and each takes a press of its own. Both presses return true, so the
    // exception does not leave the call.
    EXPECT_TRUE(presenter().Press(CardButton::Close));
    EXPECT_TRUE(answers.results.empty());
    EXPECT_EQ(faults().back().what, "card gone wrong");
    Step();
}

TEST_F(ChannelSdkTest, UnavailableRewardedAdvertisementsAnswerNotWatchedOnTheNextFrame) {
    Install(R"({"channel": {"rewarded": false}})");
    SceneObject& screen = Make("boss reward");
    Answers answers;
    EXPECT_FALSE(channel().IsAdReady("gold_mfzs"));
    channel().OpenAd("gold_mfzs", answers.For(screen));
    EXPECT_TRUE(answers.results.empty()) << "never from within the call";
    EXPECT_FALSE(channel().IsShowingCard());
    Step();
    EXPECT_EQ(answers.results, std::vector<bool>{false});
}

TEST_F(ChannelSdkTest, ClosingARewardedAdvertisementFromTheGameCountsAsNotWatched) {
    Install();
    SceneObject& screen = Make("screen");
    Answers answers;
    channel().OpenAd("level_fail_mfzs", answers.For(screen));
    // Five seconds is past the countdown, so a player closing the card now would have earned a
    // true; the false below comes from the game closing it.
    StepSeconds(5);
    channel().CloseAd("level_fail_mfzs");
    EXPECT_TRUE(presenter().shown().empty());
    // Unlike a button press, CloseAd does not answer from within the call.
    EXPECT_TRUE(answers.results.empty());
    Step();
    EXPECT_EQ(answers.results, std::vector<bool>{false});
}

TEST_F(ChannelSdkTest, EveryLevelsCallsForAPlacementOnEachNthLevel) {
    Install(R"({"channel": {"everyLevels": {"level_win": 3, "always": 1, "never": 0, "odd": -2}}})");
    struct Case {
        const char* placement;
        int level;
        bool open;
    };
    // With an interval of 3, levels 3 and 6 open and 1 and 4 do not; level 0 stays shut although
    // it divides evenly. An interval of zero or less never opens, nor does a placement that the
    // file does not list.
    for (const Case c :
         {Case{"level_win", 3, true}, Case{"level_win", 6, true}, Case{"level_win", 1, false},
          Case{"level_win", 4, false}, Case{"level_win", 0, false}, Case{"always", 1, true}, Case{"always", 17, true},
          Case{"never", 5, false}, Case{"odd", 2, false}, Case{"level_fail", 3, false}}) {
        EXPECT_EQ(channel().IsAdBeOpenInLevel(c.placement, c.level), c.open) << c.placement << " " << c.level;
    }
}

TEST_F(ChannelSdkTest, AnswersTheChannelsNameAndOffersFromTheServicesFile) {
    Install(R"({"channel": {"name": "huawei", "banners": true, "exitDialog": true, "promotion": true,
                "rewarded": false}})");
    EXPECT_EQ(channel().GetChannel(), "huawei");
    EXPECT_TRUE(channel().IsSupportExit());
    EXPECT_TRUE(channel().IsHaveHotPushItem());
    EXPECT_TRUE(channel().IsAdReady("banner"));
    EXPECT_FALSE(channel().IsAdReady("skin_mfzs"));
    // Turning rewarded advertisements off leaves this placement ready, so the switch does not
    // cover every name.
    EXPECT_TRUE(channel().IsAdReady("level_win"));

    Reinstall();
    EXPECT_EQ(channel().GetChannel(), "");
    EXPECT_FALSE(channel().IsSupportExit());
    EXPECT_FALSE(channel().IsHaveHotPushItem());
    EXPECT_FALSE(channel().IsAdReady("banner"));
    EXPECT_TRUE(channel().IsAdReady("skin_mfzs"));
}

TEST_F(ChannelSdkTest, EachOpeningShowsItsCardAndOnlyScreensThatTakeOverHoldTheGame) {
    Install(R"({"channel": {"banners": true, "exitDialog": true, "promotion": true}})");
    SceneObject& frame = Make("realTrans");
    struct Case {
        // Held as a function because the openings differ in name and arguments, yet go through the
        // same steps below.
        std::function<void()> open;
        CardKind kind;
        // Whether the card counts as showing for the channel and the desk while it is open.
        bool blocking;
    };
    const std::vector<Case> cases = {
        {[&] { channel().OpenAd("level_win"); }, CardKind::Interstitial, true},
        {[&] { channel().OpenExitGame(); }, CardKind::ExitDialog, true},
        {[&] { channel().OpenMoreGame(); }, CardKind::MoreGames, true},
        {[&] { channel().OpenPrivacyPolicy(); }, CardKind::PrivacyPolicy, true},
        {[&] { channel().OpenUserAgreementByWeb(); }, CardKind::UserAgreement, true},
        {[&] { channel().OpenAd("banner"); }, CardKind::Banner, false},
        {[&] { channel().OpenNativeAd(frame.transform(), "load_msg"); }, CardKind::Native, false},
        {[&] { channel().SetVisible(true); }, CardKind::Promotion, false},
    };
    for (const Case& c : cases) {
        c.open();
        // One card exactly: each round ends with nothing shown, so a leftover from the round
        // before would be noticed here.
        ASSERT_EQ(presenter().shown().size(), 1u) << static_cast<int>(c.kind);
        EXPECT_EQ(presenter().shown().back().card.kind, c.kind);
        EXPECT_EQ(channel().IsShowingCard(), c.blocking) << static_cast<int>(c.kind);
        EXPECT_EQ(desk().IsShowingCard(), c.blocking) << static_cast<int>(c.kind);
        // A patient player closes what can be closed; the rest stays until the game takes it away.
        presenter().SetAnswering(HeadlessPresenter::Answering::Patient);
        Step();
        presenter().SetAnswering(HeadlessPresenter::Answering::Manual);
        EXPECT_EQ(presenter().shown().size(), c.blocking ? 0u : 1u);
        // Matters for the exit dialog: the patient player's way of closing it must not quit the
        // game.
        EXPECT_FALSE(app().quitting());
        // All three withdrawals run in each round whatever was opened, so withdrawing something
        // that is not open has to do no harm.
        channel().CloseAd("banner");
        channel().CloseAd("load_msg");
        channel().SetVisible(false);
        EXPECT_TRUE(presenter().shown().empty());
    }
}

TEST_F(ChannelSdkTest, TheNativeAreaIsLaidIntoItsRectangleAndMovesWhenOpenedAgain) {
    Install();
    SceneObject& first = Make("quit dialog area");
    SceneObject& second = Make("contract area");
    channel().OpenNativeAd(first.transform(), "load_msg");
    // The same placement is opened in another rectangle: the one card moves there and no second
    // card appears.
    channel().OpenNativeAd(second.transform(), "load_msg");
    ASSERT_EQ(presenter().shown().size(), 1u);
    EXPECT_EQ(presenter().shown()[0].card.area.get(), &second.transform());
    EXPECT_EQ(EventLines().back(),
              R"({"sdk": "channel", "call": "OpenNativeAd", "args": ["contract area", "load_msg"]})");
}

TEST_F(ChannelSdkTest, TheChannelsExitDialogQuitsOnlyWhenAskedAndIsNotShownWithoutOne) {
    // The default services have no exit dialog, so the call shows nothing.
    Install();
    channel().OpenExitGame();
    EXPECT_TRUE(presenter().shown().empty());

    Reinstall(R"({"channel": {"exitDialog": true}})");
    channel().OpenExitGame();
    EXPECT_TRUE(presenter().Press(CardButton::Stay));
    EXPECT_FALSE(app().quitting());
    // Stay closed the first dialog, so Quit needs a new one.
    channel().OpenExitGame();
    EXPECT_TRUE(presenter().Press(CardButton::Quit));
    EXPECT_TRUE(app().quitting());
}

TEST_F(ChannelSdkTest, BannersShowOnlyWhenTheChannelGivesThem) {
    Install();
    SceneObject& registry = Make("screens");
    Answers answers;
    // The default services give no banners. No card opens, yet the caller still hears false after
    // a frame.
    channel().OpenAd("banner", answers.For(registry));
    EXPECT_TRUE(presenter().shown().empty());
    Step();
    EXPECT_EQ(answers.results, std::vector<bool>{false});
}

}  // namespace
}  // namespace tf::testing
