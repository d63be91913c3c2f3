/*
 * Installs both SDKs together and checks what they share: the services file they are set up from
 * and the event log they write to. The tests make calls on the channel and the publisher, then
 * read the log back as whole lines in the order of the calls. The other tests take away the
 * services file's sense or the data folder itself and expect the SDKs to work from their defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/sdk_fixture.h"

namespace tf::testing {
namespace {

using InstallSdkTest = SdkTest;

TEST_F(InstallSdkTest, RecordsEachReportOrOpeningUnderItsNameAndNoQuery) {
    Install(R"({"channel": {"name": "vivo"}})");
    const SdkData state = {{"health", 7.5f}, {"weapon", std::string("pistol")}, {"weapon upgraded", 1}};
    channel().StartLevel("3_1");
    // The queries mixed in among the reports, such as this one, have no line in the expected list.
    EXPECT_TRUE(channel().IsAdReady("level_fail_mfzs"));
    EXPECT_EQ(channel().GetChannel(), "vivo");
    channel().TJCustomEvent("onVideoShow", "mrvt_AD_level_fail_mfzs");
    channel().TJCustomEvent("shop", SdkAttributes{{"skinID", "4"}, {"buyType", "0"}, {"level", "3_0"}});
    EXPECT_FALSE(channel().IsAdBeOpenInLevel("level_win", 2));
    channel().FailLevel("3_1", "0");
    EXPECT_FALSE(publisher().IsInterstitialAvailable("ad_interstitial_death"));
    // The state goes in by pointer, and the log holds its values as a nested object.
    publisher().TrackChunkStarted("L8_C3", 3, &state);
    publisher().TrackChunkFailed();
    publisher().TrackItem("hood", 1, TessSourceType::SoftCurrency, {{"source", std::string("outfit_menu")}});
    publisher().TrackSoftOutcome(30, 100, "item_bought");
    // The second argument is JSON already, but it is logged as a plain string with its quotes
    // escaped, not as an object.
    publisher().TrackEvent("shop_closed", R"({"items":["a"]})", "shop");
    publisher().ShowCustomRateApp();
    channel().OpenAd("level_win");
    channel().SetVisible(true);

    const std::vector<std::string> expected = {
        R"({"sdk": "channel", "call": "StartLevel", "args": ["3_1"]})",
        R"({"sdk": "channel", "call": "TJCustomEvent", "args": ["onVideoShow", "mrvt_AD_level_fail_mfzs"]})",
        R"({"sdk": "channel", "call": "TJCustomEvent", "args": ["shop", {"skinID": "4", "buyType": "0", "level": "3_0"}]})",
        R"({"sdk": "channel", "call": "FailLevel", "args": ["3_1", "0"]})",
        R"({"sdk": "publisher", "call": "TrackChunkStarted", "args": ["L8_C3", 3, {"health": 7.5, "weapon": "pistol", "weapon upgraded": 1}]})",
        R"({"sdk": "publisher", "call": "TrackChunkFailed", "args": []})",
        R"({"sdk": "publisher", "call": "TrackItem", "args": ["hood", 1, "SoftCurrency", {"source": "outfit_menu"}]})",
        R"({"sdk": "publisher", "call": "TrackSoftOutcome", "args": [30, 100, "item_bought"]})",
        R"({"sdk": "publisher", "call": "TrackEvent", "args": ["shop_closed", "{\"items\":[\"a\"]}", "shop"]})",
        R"({"sdk": "publisher", "call": "ShowCustomRateApp", "args": []})",
        R"({"sdk": "channel", "call": "OpenAd", "args": ["level_win"]})",
        R"({"sdk": "channel", "call": "SetVisible", "args": [true]})",
    };
    // Compares the whole list, so an extra, missing or misplaced line fails.
    EXPECT_EQ(EventLines(), expected);
}

TEST_F(InstallSdkTest, AServicesFileThatCannotBeUsedIsOneLineOnStderrAndTheDefaultsServe) {
    ::testing::internal::CaptureStderr();
    // Both braces are left open. The name and the false before the break can be read, but they
    // must not be used: below, the name is empty and rewarded advertisements are ready.
    Install(R"({"channel": {"name": "oppo", "rewarded": false)");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(test::CountOf(errors, "\n"), 1) << errors;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the prefix.
    EXPECT_EQ(errors.rfind("services.json: ", 0), 0u) << errors;

    EXPECT_EQ(channel().GetChannel(), "");
    EXPECT_TRUE(channel().IsAdReady("skin_mfzs"));
    publisher().Initialize("abcdefg");
    Step(10);
    EXPECT_TRUE(publisher().IsInitialized());
    // Started, but with no remote settings to give.
    EXPECT_TRUE(publisher().GameConfig().empty());
}

TEST_F(InstallSdkTest, WithoutADataFolderTheDefaultsServeAndNothingIsRecorded) {
    // Default options name no data folder. InstallSdk is called directly because Install would
    // work in folder_, which has to stay untouched for the check at the end.
    Restart(AppOptions{});
    InstallSdk(app());
    channel().StartLevel("1_1");
    EXPECT_EQ(channel().GetChannel(), "");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "events.jsonl"));
}

}  // namespace
}  // namespace tf::testing
