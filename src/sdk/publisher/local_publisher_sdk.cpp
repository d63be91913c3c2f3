/*
 * Answers the publisher's calls without a network: tracking calls go to the event log with their
 * arguments in order, while interstitials and rate dialogs open as cards on the desk. Initialize
 * starts a wait that Frame counts down, and interstitials are refused until it is over. `cards_`
 * remembers which cards were opened here, but the desk decides whether they are still open.
 */
#include "sdk/publisher/local_publisher_sdk.h"

#include <algorithm>

namespace tf {
namespace {

constexpr std::string_view kSdk = "publisher";

// The log gets these names instead of numbers, so its lines stay readable and do not depend on the
// order of the enumeration.
std::string_view SourceName(TessSourceType source) {
    switch (source) {
        case TessSourceType::Free:
            return "Free";
        case TessSourceType::Ads:
            return "Ads";
        case TessSourceType::SoftCurrency:
            return "SoftCurrency";
        case TessSourceType::HardCurrency:
            return "HardCurrency";
    }
    return "Unknown";
}

}  // namespace

LocalPublisherSdk::LocalPublisherSdk(RemoteSettings remote, PublisherSettings settings, std::shared_ptr<EventLog> log,
                                     CardDesk& desk)
    : remote_(std::move(remote)), settings_(settings), log_(std::move(log)), desk_(desk) {}

void LocalPublisherSdk::Frame() {
    // Below zero means not started, above zero is the number of frames left, and zero means done.
    // A count of 2 would finish on the second Frame, and the block cannot run again after that.
    if (startFramesLeft_ > 0 && --startFramesLeft_ == 0) {
        fetched_ = remote_;
        initialized_ = true;
    }
}

void LocalPublisherSdk::Initialize(const std::string& appKey) {
    // The key would identify the game to the publisher; without a network there is no one to tell.
    (void)appKey;
    // Only the first call starts the wait; later ones neither restart it nor undo a finished
    // start.
    if (startFramesLeft_ < 0) startFramesLeft_ = kStartFrames;
}

void LocalPublisherSdk::Record(std::string_view call, const std::vector<SdkArg>& args) {
    log_->Record(kSdk, call, args);
}

CardId LocalPublisherSdk::Open(Card card, CardDesk::OnAnswer onAnswer) {
    // Closed cards are cleared out on each opening, which keeps the list from growing: with 4 and
    // 7 listed and 4 closed, opening 9 leaves 7 and 9.
    std::erase_if(cards_, [this](CardId id) { return !desk_.IsOpen(id); });
    const CardId id = desk_.Open(std::move(card), std::move(onAnswer));
    // A card that was already answered or closed while it was being shown is not listed.
    if (desk_.IsOpen(id)) cards_.push_back(id);
    return id;
}

bool LocalPublisherSdk::IsShowingCard() const {
    // Ids of closed cards can stay in the list until the next Open, so each is checked with the
    // desk.
    return std::any_of(cards_.begin(), cards_.end(), [this](CardId id) { return desk_.IsOpen(id); });
}

bool LocalPublisherSdk::IsInterstitialAvailable(const std::string& place) const {
    (void)place;
    return initialized_ && settings_.interstitials;
}

bool LocalPublisherSdk::ShowInterstitial(const std::string& place, SdkCallback<> onClose) {
    // Recorded before the check, so that refused attempts appear in the log too.
    Record("ShowInterstitial", {place});
    // On a refusal `onClose` does not run; the return value is the only sign of it.
    if (!IsInterstitialAvailable(place)) return false;
    Card card;
    card.kind = CardKind::Interstitial;
    card.subject = place;
    card.buttons = {CardButton::Close};
    // `mutable` lets the lambda call its captured callback as non-const. Which button closed the
    // card, and when, is not passed on.
    Open(std::move(card), [onClose = std::move(onClose)](CardDesk::Answer) mutable { onClose(); });
    return true;
}

bool LocalPublisherSdk::IsRewardedAvailable(const std::string& place) const {
    // This edition's rewarded advertisements all come through the channel.
    (void)place;
    return false;
}

// Both public calls open the same dialog and differ only in the name that is recorded. It needs no
// finished start, so the result is always true.
bool LocalPublisherSdk::OpenRateDialog(std::string_view call) {
    Record(call, {});
    Card card;
    card.kind = CardKind::RateDialog;
    card.buttons = {CardButton::Rate, CardButton::NotNow};
    // The headless presenter therefore declines to rate when it answers by itself.
    card.dismiss = CardButton::NotNow;
    // Without an answer function the desk just removes the card; the player's choice is neither
    // reported nor logged.
    Open(std::move(card), nullptr);
    return true;
}

bool LocalPublisherSdk::ShowRateApp() {
    return OpenRateDialog("ShowRateApp");
}

bool LocalPublisherSdk::ShowCustomRateApp() {
    return OpenRateDialog("ShowCustomRateApp");
}

std::optional<bool> LocalPublisherSdk::IsGdprApplicable() const {
    return settings_.gdpr;
}

void LocalPublisherSdk::RevokeGdprConsent() {
    // Only the record is made; the answer of IsGdprApplicable stays as the settings have it.
    Record("RevokeGdprConsent", {});
}

void LocalPublisherSdk::TrackEvent(const std::string& eventName) {
    // The overloads share one call name and differ in the log by their arguments alone: ["e"]
    // here, ["e", 3] with a number. Like the other tracking calls, they are recorded even before
    // the start has finished.
    Record("TrackEvent", {eventName});
}

void LocalPublisherSdk::TrackEvent(const std::string& eventName, int param) {
    Record("TrackEvent", {eventName, param});
}

void LocalPublisherSdk::TrackEvent(const std::string& eventName, int param1, int param2) {
    Record("TrackEvent", {eventName, param1, param2});
}

void LocalPublisherSdk::TrackEvent(const std::string& eventName, const std::string& param1, const std::string& param2) {
    Record("TrackEvent", {eventName, param1, param2});
}

void LocalPublisherSdk::TrackLevelStageStarted(int stage) {
    Record("TrackLevelStageStarted", {stage});
}

void LocalPublisherSdk::TrackLevelStageCompleted(int stage, int score) {
    Record("TrackLevelStageCompleted", {stage, score});
}

void LocalPublisherSdk::TrackLevelStarted(int level) {
    Record("TrackLevelStarted", {level});
}

void LocalPublisherSdk::TrackLevelCompleted(int level, int score) {
    Record("TrackLevelCompleted", {level, score});
}

void LocalPublisherSdk::TrackLevelFailed(int level, int score) {
    Record("TrackLevelFailed", {level, score});
}

void LocalPublisherSdk::TrackChunkStarted(const std::string& name, int sequenceNumber, const SdkData* data) {
    std::vector<SdkArg> args{name, sequenceNumber};
    // Absent data leaves the argument out instead of writing a null: a chunk "a" with number 2
    // gives ["a", 2], and data would follow as a third element.
    if (data) args.emplace_back(*data);
    Record("TrackChunkStarted", args);
}

void LocalPublisherSdk::TrackChunkCompleted(const SdkData* data) {
    // Both branches name the vector type, because a bare braced list cannot be an operand of the
    // conditional operator.
    Record("TrackChunkCompleted", data ? std::vector<SdkArg>{*data} : std::vector<SdkArg>{});
}

void LocalPublisherSdk::TrackChunkFailed(const SdkData* data) {
    Record("TrackChunkFailed", data ? std::vector<SdkArg>{*data} : std::vector<SdkArg>{});
}

void LocalPublisherSdk::TrackSoftIncome(int amount, int total, const std::string& place) {
    // The amount is written as passed; the call name alone tells income from outcome.
    Record("TrackSoftIncome", {amount, total, place});
}

void LocalPublisherSdk::TrackSoftOutcome(int amount, int total, const std::string& place) {
    Record("TrackSoftOutcome", {amount, total, place});
}

void LocalPublisherSdk::TrackItem(const std::string& id) {
    Record("TrackItem", {id});
}

void LocalPublisherSdk::TrackItem(const std::string& id, int ownedItems, TessSourceType sourceId,
                                  const SdkData& customData) {
    // Unlike the chunk calls, this one writes its data even when it is empty, as an empty object,
    // so the argument count stays at four.
    Record("TrackItem", {id, ownedItems, std::string(SourceName(sourceId)), customData});
}

void LocalPublisherSdk::TrackLoss(const std::string& id, int ownedItems, TessSourceType sourceId,
                                  const SdkData& customData) {
    Record("TrackLoss", {id, ownedItems, std::string(SourceName(sourceId)), customData});
}

void LocalPublisherSdk::TrackRewardOffer(const std::string& place) {
    Record("TrackRewardOffer", {place});
}

}  // namespace tf
