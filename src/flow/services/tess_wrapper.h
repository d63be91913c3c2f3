#pragma once

#include "sdk/publisher/publisher_sdk.h"
#include "sdk/sdk_callback.h"
#include "sdk/sdk_value.h"

#include <string>

namespace tf {

/// The game's one door to the publisher's SDK: one call per operation. Without the SDK every
/// call does nothing and every question answers no.
class TessWrapper {
public:
    /// Shows an interstitial; when the SDK shows none, `onCloseCallback` runs at once.
    static void ShowInterstitial(const std::string& place, SdkCallback<> onCloseCallback = {});
    static bool IsInterstitialAvailable(const std::string& place);
    /// Banners go through the channel's bridge; this does nothing.
    static void ShowBanner();
    /// Rewarded advertisements go through the channel's bridge; this does nothing, and the
    /// callback is never called.
    static void ShowRewarded(const std::string& place, SdkCallback<bool> onCloseCallback = {});
    static bool isRewardedAvailable(const std::string& place);
    static bool ShowRateApp();
    static bool ShowCustomRateApp();
    /// True only when the SDK knows that privacy consent applies.
    static bool isGdprApplicable();
    static void RevokeGdprConsent();

    static void TrackEvent(const std::string& eventName);
    /// Events with a dictionary are not sent.
    static void TrackEvent(const std::string& eventName, const SdkData& param);
    static void TrackEvent(const std::string& eventName, int param);
    static void TrackEvent(const std::string& eventName, int param1, int param2);
    static void TrackEvent(const std::string& eventName, const std::string& param1, const std::string& param2);
    static void TrackLevelStageStarted(int stage);
    static void TrackLevelStageCompleted(int stage, int score);
    static void TrackLevelStarted(int level);
    static void TrackLevelCompleted(int level, int score);
    static void TrackLevelFailed(int level, int score);
    static void TrackChunkStarted(const std::string& name, int sequenceNumber, const SdkData* data = nullptr);
    static void TrackChunkCompleted(const SdkData* data = nullptr);
    static void TrackChunkFailed(const SdkData* data = nullptr);
    static void TrackSoftIncome(int amount, int total, const std::string& place);
    static void TrackSoftOutcome(int amount, int total, const std::string& place);
    static void TrackItem(const std::string& id);
    static void TrackItem(const std::string& id, int ownedItems, TessSourceType sourceId, const SdkData& customData);
    static void TrackLoss(const std::string& id, int ownedItems, TessSourceType sourceId, const SdkData& customData);
    static void TrackRewardOffer(const std::string& place);
};

/// The gate of interstitials: none before the player has seen the rate prompt.
class TessAdsManager {
public:
    /// Shows the place's interstitial when the rate prompt was shown and one is ready; otherwise
    /// `onComplete` runs at once.
    static void TryShowInterstitial(const std::string& place, bool rateUsShowed, SdkCallback<> onComplete = {});
};

/// Reports each level's start and completion only the first time that level is reached.
class LevelEventWrapper {
public:
    static constexpr const char* LVL_STARTED_PATH = "kStartedLevel";
    static constexpr const char* LVL_COMPLETED_PATH = "kCompletedLevel";

    /// `level` is the global level number, from 1.
    static void TrackLevelStarted(int level);
    static void TrackLevelCompleted(int level, int score);
};

}  // namespace tf
