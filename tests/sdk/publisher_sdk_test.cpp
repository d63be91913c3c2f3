/*
 * Follows the local publisher SDK from its start to the cards it opens. Initialize begins a start
 * that takes a set number of frames, and the remote settings and interstitials wait for it, while
 * the consent answer and the rate dialog do not. Cards appear at the test's presenter, where a
 * press or a patient player closes them, and both the publisher and the desk report while one
 * holds the game.
 */
#include "sdk/publisher/local_publisher_sdk.h"

#include <gtest/gtest.h>

#include "sdk/sdk_fixture.h"

namespace tf::testing {
namespace {

using PublisherSdkTest = SdkTest;

TEST_F(PublisherSdkTest, StartsAFixedNumberOfFramesAfterInitializeAndThenGivesTheRemoteSettings) {
    Install(R"({"remote": {"tolvane": 0, "reward_by_contracts": "100,200"}})");
    // Frames that pass before Initialize do not count towards the start.
    Step(5);
    EXPECT_FALSE(publisher().IsInitialized()) << "it starts only when asked";
    publisher().Initialize("abcdefg");
    // One frame short of the start: neither the flag nor the settings may show yet.
    Step(LocalPublisherSdk::kStartFrames - 1);
    EXPECT_FALSE(publisher().IsInitialized());
    EXPECT_TRUE(publisher().GameConfig().empty());
    Step();
    EXPECT_TRUE(publisher().IsInitialized());
    // The number 0 in the file arrives as the text "0"; settings are handed over as strings.
    const PublisherSdk::RemoteSettings expected = {{"tolvane", "0"}, {"reward_by_contracts", "100,200"}};
    EXPECT_EQ(publisher().GameConfig(), expected);
    // Asking a second time must not begin the start over.
    publisher().Initialize("abcdefg");
    Step();
    EXPECT_TRUE(publisher().IsInitialized());
}

TEST_F(PublisherSdkTest, ShowsAnInterstitialOnlyWhenAvailableAndCallsBackWhenItCloses) {
    Install(R"({"publisher": {"interstitials": true}})");
    SceneObject& owner = Make("level end");
    int closed = 0;
    // The same callback goes to the refused call and to the one that shows a card, so the count of
    // 0 further down also proves that the refusal did not call it.
    const SdkCallback<> onClose(owner, [&] { ++closed; });

    EXPECT_FALSE(publisher().ShowInterstitial("ad_interstitial_death", onClose)) << "not started yet";
    EXPECT_EQ(presenter().shown().size(), 0u);
    publisher().Initialize("abcdefg");
    Step(LocalPublisherSdk::kStartFrames);

    EXPECT_TRUE(publisher().IsInterstitialAvailable("ad_interstitial_death"));
    EXPECT_TRUE(publisher().ShowInterstitial("ad_interstitial_death", onClose));
    ASSERT_NE(presenter().Find(CardKind::Interstitial), nullptr);
    EXPECT_EQ(presenter().Find(CardKind::Interstitial)->subject, "ad_interstitial_death");
    EXPECT_TRUE(publisher().IsShowingCard());
    EXPECT_TRUE(desk().IsShowingCard());
    // The presenter is on manual, so the card stays until the press, however many frames pass.
    Step(30);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(presenter().Press(CardButton::Close));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(publisher().IsShowingCard());
    EXPECT_FALSE(desk().IsShowingCard());
    // With no card left the press returns false, and the callback is not run again.
    EXPECT_FALSE(presenter().Press(CardButton::Close));
    EXPECT_EQ(closed, 1);
}

TEST_F(PublisherSdkTest, WithTheDefaultsNoInterstitialAndNoConsentApply) {
    Install();
    publisher().Initialize("abcdefg");
    Step(LocalPublisherSdk::kStartFrames);
    EXPECT_FALSE(publisher().IsInterstitialAvailable("ad_interstitial_endlevel"));
    EXPECT_FALSE(publisher().ShowInterstitial("ad_interstitial_endlevel"));
    EXPECT_FALSE(publisher().IsShowingCard());
    // The answer is a definite no, which differs from an optional without a value.
    EXPECT_EQ(publisher().IsGdprApplicable(), std::optional<bool>(false));
    EXPECT_FALSE(publisher().IsRewardedAvailable("ad_rewarded_claim_boss"));
}

TEST_F(PublisherSdkTest, TheRateDialogOpensAsACardThatThePatientPlayerPutsOff) {
    Install(R"({"publisher": {"gdpr": true}})");
    presenter().SetAnswering(HeadlessPresenter::Answering::Patient);
    EXPECT_EQ(publisher().IsGdprApplicable(), std::optional<bool>(true));
    // Needs no Initialize, unlike an interstitial.
    EXPECT_TRUE(publisher().ShowCustomRateApp());
    const Card* card = presenter().Find(CardKind::RateDialog);
    ASSERT_NE(card, nullptr);
    // Read before the next frame, in which the patient player closes the card.
    EXPECT_EQ(card->buttons, (std::vector<CardButton>{CardButton::Rate, CardButton::NotNow}));
    EXPECT_TRUE(publisher().IsShowingCard());
    Step();
    EXPECT_FALSE(publisher().IsShowingCard());
}

}  // namespace
}  // namespace tf::testing
