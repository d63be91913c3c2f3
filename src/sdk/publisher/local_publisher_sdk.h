#pragma once

#include "sdk/card_desk.h"
#include "sdk/event_log.h"
#include "sdk/publisher/publisher_sdk.h"
#include "sdk/services_config.h"

#include <memory>

namespace tf {

/// The publisher's SDK without a network: it answers from services.json, shows its
/// interstitials and rate dialog as cards and records every report in the event log.
class LocalPublisherSdk final : public PublisherSdk {
public:
    /// Frames from `Initialize` until the SDK reports itself started.
    static constexpr int kStartFrames = 3;

    // `remote` is taken by value so that `InstallSdk` can move its map in. `desk` is kept as a
    // plain reference and has to outlive this object, whereas the log is kept alive by shared
    // ownership.
    LocalPublisherSdk(RemoteSettings remote, PublisherSettings settings, std::shared_ptr<EventLog> log, CardDesk& desk);

    /// Once a frame.
    void Frame();

    void Initialize(const std::string& appKey) override;
    bool IsInitialized() const override { return initialized_; }
    // Hands out a reference to the member, not a copy, so a caller that keeps it must not outlive
    // the SDK.
    const RemoteSettings& GameConfig() const override { return fetched_; }

    bool IsInterstitialAvailable(const std::string& place) const override;
    // The empty default for `onClose` is declared on `PublisherSdk`. Default arguments follow the
    // static type, so a call made through this class has to pass the callback itself.
    bool ShowInterstitial(const std::string& place, SdkCallback<> onClose) override;
    bool IsRewardedAvailable(const std::string& place) const override;

    bool ShowRateApp() override;
    bool ShowCustomRateApp() override;

    // Three answers are possible: yes, no and not known. Testing the optional itself tells whether
    // there is an answer, not whether consent applies.
    std::optional<bool> IsGdprApplicable() const override;
    void RevokeGdprConsent() override;

    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, int param) override;
    void TrackEvent(const std::string& eventName, int param1, int param2) override;
    void TrackEvent(const std::string& eventName, const std::string& param1, const std::string& param2) override;

    void TrackLevelStageStarted(int stage) override;
    void TrackLevelStageCompleted(int stage, int score) override;
    void TrackLevelStarted(int level) override;
    void TrackLevelCompleted(int level, int score) override;
    void TrackLevelFailed(int level, int score) override;

    void TrackChunkStarted(const std::string& name, int sequenceNumber, const SdkData* data) override;
    void TrackChunkCompleted(const SdkData* data) override;
    void TrackChunkFailed(const SdkData* data) override;

    void TrackSoftIncome(int amount, int total, const std::string& place) override;
    void TrackSoftOutcome(int amount, int total, const std::string& place) override;

    void TrackItem(const std::string& id) override;
    void TrackItem(const std::string& id, int ownedItems, TessSourceType sourceId, const SdkData& customData) override;
    void TrackLoss(const std::string& id, int ownedItems, TessSourceType sourceId, const SdkData& customData) override;

    void TrackRewardOffer(const std::string& place) override;

    bool IsShowingCard() const override;

private:
    // Taking a list of variants lets reports with different signatures share one path, whether
    // they carry numbers, texts or a whole dictionary.
    void Record(std::string_view call, const std::vector<SdkArg>& args);
    bool OpenRateDialog(std::string_view call);
    CardId Open(Card card, CardDesk::OnAnswer onAnswer);

    RemoteSettings remote_;   // what services.json holds
    RemoteSettings fetched_;  // what the game sees: `remote_` once started
    PublisherSettings settings_;
    std::shared_ptr<EventLog> log_;
    CardDesk& desk_;
    std::vector<CardId> cards_;
    int startFramesLeft_ = -1;  // -1: not asked to start
    bool initialized_ = false;
};

}  // namespace tf
