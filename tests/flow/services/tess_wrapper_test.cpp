/*
 * Drives the publisher wrappers directly and compares what they pass on with the "publisher"
 * events that the fixture returns. The first test fixes which level and named events get through
 * and in what order. The second covers the case where no ad is shown and checks that the caller's
 * close callback still runs.
 */
#include "flow/services/tess_wrapper.h"
#include "flow/flow_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf {
namespace {

class PublisherWrappers : public testing::FlowTest {};

// Level 9 goes through, the lower level 5 is dropped, and so is the second completion of 9 despite
// its new value 7; level 10 is recorded again. The TrackEvent overload that takes data leaves no
// entry.
TEST_F(PublisherWrappers, LevelsAreReportedOnceEachUnderTheGamesNames) {
    LevelEventWrapper::TrackLevelStarted(9);
    LevelEventWrapper::TrackLevelCompleted(9, 4);
    LevelEventWrapper::TrackLevelStarted(5);
    LevelEventWrapper::TrackLevelCompleted(5, 2);
    LevelEventWrapper::TrackLevelCompleted(9, 7);
    LevelEventWrapper::TrackLevelStarted(10);
    TessWrapper::TrackEvent("buy_blade");
    TessWrapper::TrackEvent("ignored", SdkData{{"a", 1}});
    EXPECT_EQ(Events("publisher"),
              (std::vector<std::string>{
                  R"("call": "TrackLevelStarted", "args": [9]})", R"("call": "TrackLevelCompleted", "args": [9, 4]})",
                  R"("call": "TrackLevelStarted", "args": [10]})", R"("call": "TrackEvent", "args": ["buy_blade"]})"}));
}

TEST_F(PublisherWrappers, WithoutAnInterstitialTheCloseRunsAtOnce) {
    SceneObject& owner = Make("Screen");
    int closed = 0;
    // No frame is stepped between the calls, so each count proves that the callback ran before the
    // call returned.
    TessAdsManager::TryShowInterstitial("ad_interstitial_endlevel", false, SdkCallback<>(owner, [&] { ++closed; }));
    EXPECT_EQ(closed, 1) << "no interstitial before the rate prompt";
    TessAdsManager::TryShowInterstitial("ad_interstitial_endlevel", true, SdkCallback<>(owner, [&] { ++closed; }));
    EXPECT_EQ(closed, 2) << "none is ready";
    TessWrapper::ShowInterstitial("ad_interstitial_death", SdkCallback<>(owner, [&] { ++closed; }));
    EXPECT_EQ(closed, 3) << "the SDK showed none";
    bool rewarded = false;
    // The lambda ignores its argument, so even a call with false would set the flag.
    TessWrapper::ShowRewarded("ad_rewarded_claim_boss", SdkCallback<bool>(owner, [&](bool) { rewarded = true; }));
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(TessWrapper::isGdprApplicable());
}

}  // namespace
}  // namespace tf
