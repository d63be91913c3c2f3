#pragma once

#include "engine/application.h"
#include "sdk/sdk_callback.h"
#include "sdk/sdk_value.h"

#include <map>
#include <optional>
#include <string>

namespace tf {

/// Where an item came from, for item analytics.
enum class TessSourceType { Free = 1, Ads = 2, SoftCurrency = 3, HardCurrency = 4 };

/// The publisher's SDK as the game sees it: started once with the application key, it supplies
/// the remote game settings, shows interstitials and the rate dialog, knows the privacy consent
/// and takes the game's analytics. It shows interstitials only once it has started.
class PublisherSdk : public Service {
public:
    /// The remote settings: remote key -> value as text. Typed reading is the game's.
    using RemoteSettings = std::map<std::string, std::string>;

    /// Starts the SDK with the game's application key (a build setting). It finishes starting
    /// a little later; the game polls `IsInitialized`.
    virtual void Initialize(const std::string& appKey) = 0;
    virtual bool IsInitialized() const = 0;
    /// The remote settings as fetched; empty until the SDK has started.
    virtual const RemoteSettings& GameConfig() const = 0;

    virtual bool IsInterstitialAvailable(const std::string& place) const = 0;
    /// Shows an interstitial for `place`. True when one is shown; `onClose` then runs when it
    /// closes. False when none is shown, and `onClose` never runs.
    virtual bool ShowInterstitial(const std::string& place, SdkCallback<> onClose = {}) = 0;
    virtual bool IsRewardedAvailable(const std::string& place) const = 0;

    /// Open the rating dialog, standard or custom; true when it opened.
    virtual bool ShowRateApp() = 0;
    virtual bool ShowCustomRateApp() = 0;

    /// Whether privacy consent applies, when the SDK knows.
    virtual std::optional<bool> IsGdprApplicable() const = 0;
    virtual void RevokeGdprConsent() = 0;

    virtual void TrackEvent(const std::string& eventName) = 0;
    virtual void TrackEvent(const std::string& eventName, int param) = 0;
    virtual void TrackEvent(const std::string& eventName, int param1, int param2) = 0;
    virtual void TrackEvent(const std::string& eventName, const std::string& param1, const std::string& param2) = 0;

    virtual void TrackLevelStageStarted(int stage) = 0;
    virtual void TrackLevelStageCompleted(int stage, int score) = 0;
    virtual void TrackLevelStarted(int level) = 0;
    virtual void TrackLevelCompleted(int level, int score) = 0;
    virtual void TrackLevelFailed(int level, int score) = 0;

    /// Chunk analytics, with the player's state when given.
    virtual void TrackChunkStarted(const std::string& name, int sequenceNumber, const SdkData* data = nullptr) = 0;
    virtual void TrackChunkCompleted(const SdkData* data = nullptr) = 0;
    virtual void TrackChunkFailed(const SdkData* data = nullptr) = 0;

    /// Soft currency earned or spent; `total` is the balance before.
    virtual void TrackSoftIncome(int amount, int total, const std::string& place) = 0;
    virtual void TrackSoftOutcome(int amount, int total, const std::string& place) = 0;

    virtual void TrackItem(const std::string& id) = 0;
    /// An item gained, or given up, with the caller's own data.
    virtual void TrackItem(const std::string& id, int ownedItems, TessSourceType sourceId,
                           const SdkData& customData) = 0;
    virtual void TrackLoss(const std::string& id, int ownedItems, TessSourceType sourceId,
                           const SdkData& customData) = 0;

    /// A rewarded offer was put before the player.
    virtual void TrackRewardOffer(const std::string& place) = 0;

    /// True while a card of this SDK covers the game (stand-ins only; a real SDK takes the screen).
    virtual bool IsShowingCard() const = 0;
};

}  // namespace tf
