#pragma once

#include "sdk/card_desk.h"
#include "sdk/channel/channel_sdk.h"
#include "sdk/event_log.h"
#include "sdk/services_config.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace tf {

/// The channel's bridge without a network: it answers from services.json, shows advertisements,
/// dialogs and pages as cards and records every report and opening in the event log. A
/// placement's kind follows its name, as the channel's configuration has it: names ending in
/// "_mfzs" are rewarded, "banner" is the banner, any other is an interstitial.
class LocalChannelSdk final : public ChannelSdk {
public:
    /// Seconds a rewarded advertisement runs before closing it counts as watched.
    static constexpr float kRewardedSeconds = 3;

    enum class Placement { Rewarded, Banner, Interstitial };
    static Placement KindOf(std::string_view adName);

    LocalChannelSdk(ChannelSettings settings, std::shared_ptr<EventLog> log, CardDesk& desk);

    /// Once a frame: hands over the answers that were due. Answers never run within the game's
    /// own call.
    void Frame();

    void OpenAd(const std::string& adName, SdkCallback<bool> callBackFun) override;
    bool IsAdReady(const std::string& adName) const override;
    bool IsAdBeOpenInLevel(const std::string& adName, int level) const override;
    void OpenNativeAd(Ref<Transform> rect, const std::string& adName) override;
    void CloseAd(const std::string& adName) override;
    void SetSucaiPackage(bool value) override { sucaiPackage_ = value; }
    bool sucaiPackage() const override { return sucaiPackage_; }

    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level, const std::string& score) override;
    void FailLevel(const std::string& level, const std::string& score) override;
    void TJCustomEvent(const std::string& eventId, const std::string& label) override;
    void TJCustomEvent(const std::string& eventId, const SdkAttributes& attributes) override;

    bool IsSupportExit() const override { return settings_.exitDialog; }
    void OpenExitGame() override;
    void OpenMoreGame() override;

    std::string GetChannel() const override { return settings_.name; }
    void OpenPrivacyPolicy() override;
    void OpenUserAgreementByWeb() override;

    bool IsHaveHotPushItem() const override { return settings_.promotion; }
    void SetVisible(bool isVisible) override;

    bool IsShowingCard() const override;

private:
    struct Showing {
        CardId card;
        CardKind kind;
        std::string adName;  // the placement, for advertisements
        SdkCallback<bool> answer;
    };

    void Record(std::string_view call, const std::vector<SdkArg>& args);
    void Show(Card card, std::string adName = {}, SdkCallback<bool> answer = {});
    void Answered(CardDesk::Answer answer);
    /// Closes the cards that `match` picks; their answers follow on the next frame (a rewarded
    /// advertisement cut short counts as not watched).
    void CloseIf(const std::function<bool(const Showing&)>& match);
    void Later(SdkCallback<bool> answer, bool result);

    ChannelSettings settings_;
    std::shared_ptr<EventLog> log_;
    CardDesk& desk_;
    std::vector<Showing> showing_;
    std::vector<std::pair<SdkCallback<bool>, bool>> due_;
    bool sucaiPackage_ = true;
};

}  // namespace tf
