/*
 * Passes the game's advertising, rating, consent and tracking calls on to the publisher SDK, and
 * lets the game run without one. Each forwarding call looks the service up afresh; when there is
 * none, tracking is dropped and questions answer false. TessAdsManager and LevelEventWrapper sit
 * on top: the first makes sure the caller's continuation is handed on or run, the second uses the
 * preference store to report each level's start and completion once.
 */
#include "flow/services/tess_wrapper.h"

#include "engine/application.h"
#include "engine/prefs/pref_store.h"

namespace tf {
namespace {

// Null when there is no application yet, or when it has no such service, so callers must test the
// result. Exists() comes first because Get() needs an application.
PublisherSdk* Sdk() {
    return Application::Exists() ? Application::Get().FindService<PublisherSdk>() : nullptr;
}

}  // namespace

void TessWrapper::ShowInterstitial(const std::string& place, SdkCallback<> onCloseCallback) {
    // The original callback is moved into the SDK call, so this copy is what remains to run if
    // nothing is shown.
    SdkCallback<> closeNow = onCloseCallback;
    PublisherSdk* sdk = Sdk();
    const bool shown = sdk && sdk->ShowInterstitial(place, std::move(onCloseCallback));
    // Without an SDK, or when it declines, the advertisement counts as closed at once; otherwise a
    // game waiting for the callback would hang. An empty callback is skipped.
    if (!shown && closeNow) closeNow();
}

bool TessWrapper::IsInterstitialAvailable(const std::string& place) {
    PublisherSdk* sdk = Sdk();
    return sdk && sdk->IsInterstitialAvailable(place);
}

void TessWrapper::ShowBanner() {}

void TessWrapper::ShowRewarded(const std::string&, SdkCallback<bool>) {}

bool TessWrapper::isRewardedAvailable(const std::string& place) {
    PublisherSdk* sdk = Sdk();
    return sdk && sdk->IsRewardedAvailable(place);
}

bool TessWrapper::ShowRateApp() {
    PublisherSdk* sdk = Sdk();
    return sdk && sdk->ShowRateApp();
}

bool TessWrapper::ShowCustomRateApp() {
    PublisherSdk* sdk = Sdk();
    return sdk && sdk->ShowCustomRateApp();
}

bool TessWrapper::isGdprApplicable() {
    PublisherSdk* sdk = Sdk();
    // The SDK's answer is optional, and one not yet known counts as false.
    return sdk && sdk->IsGdprApplicable().value_or(false);
}

void TessWrapper::RevokeGdprConsent() {
    if (PublisherSdk* sdk = Sdk()) sdk->RevokeGdprConsent();
}

void TessWrapper::TrackEvent(const std::string& eventName) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackEvent(eventName);
}

void TessWrapper::TrackEvent(const std::string&, const SdkData&) {}

void TessWrapper::TrackEvent(const std::string& eventName, int param) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackEvent(eventName, param);
}

void TessWrapper::TrackEvent(const std::string& eventName, int param1, int param2) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackEvent(eventName, param1, param2);
}

void TessWrapper::TrackEvent(const std::string& eventName, const std::string& param1, const std::string& param2) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackEvent(eventName, param1, param2);
}

void TessWrapper::TrackLevelStageStarted(int stage) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackLevelStageStarted(stage);
}

void TessWrapper::TrackLevelStageCompleted(int stage, int score) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackLevelStageCompleted(stage, score);
}

void TessWrapper::TrackLevelStarted(int level) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackLevelStarted(level);
}

void TessWrapper::TrackLevelCompleted(int level, int score) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackLevelCompleted(level, score);
}

void TessWrapper::TrackLevelFailed(int level, int score) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackLevelFailed(level, score);
}

// The data pointer goes on unchanged, null included, and is not dereferenced here.
void TessWrapper::TrackChunkStarted(const std::string& name, int sequenceNumber, const SdkData* data) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackChunkStarted(name, sequenceNumber, data);
}

void TessWrapper::TrackChunkCompleted(const SdkData* data) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackChunkCompleted(data);
}

void TessWrapper::TrackChunkFailed(const SdkData* data) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackChunkFailed(data);
}

void TessWrapper::TrackSoftIncome(int amount, int total, const std::string& place) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackSoftIncome(amount, total, place);
}

void TessWrapper::TrackSoftOutcome(int amount, int total, const std::string& place) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackSoftOutcome(amount, total, place);
}

void TessWrapper::TrackItem(const std::string& id) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackItem(id);
}

void TessWrapper::TrackItem(const std::string& id, int ownedItems, TessSourceType sourceId, const SdkData& customData) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackItem(id, ownedItems, sourceId, customData);
}

void TessWrapper::TrackLoss(const std::string& id, int ownedItems, TessSourceType sourceId, const SdkData& customData) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackLoss(id, ownedItems, sourceId, customData);
}

void TessWrapper::TrackRewardOffer(const std::string& place) {
    if (PublisherSdk* sdk = Sdk()) sdk->TrackRewardOffer(place);
}

void TessAdsManager::TryShowInterstitial(const std::string& place, bool rateUsShowed, SdkCallback<> onComplete) {
    if (rateUsShowed && TessWrapper::IsInterstitialAvailable(place)) {
        // ShowInterstitial takes over onComplete and also runs it when showing fails, so the
        // return below keeps it from running twice.
        TessWrapper::ShowInterstitial(place, std::move(onComplete));
        return;
    }
    if (onComplete) onComplete();
}

// Reports a level only when it is above the highest one stored. With 4 stored, levels 3 and 4 are
// dropped, while 5 is stored and sent. An empty store reads as 0, so level 0 is not reported.
// Unlike the plain wrappers, this needs an existing application for its preferences.
void LevelEventWrapper::TrackLevelStarted(int level) {
    PrefStore& prefs = Application::Get().prefs();
    if (prefs.GetInt(LVL_STARTED_PATH, 0) >= level) return;
    // Stored whether or not an SDK receives the event, so a level started without one is not
    // reported later.
    prefs.SetInt(LVL_STARTED_PATH, level);
    TessWrapper::TrackLevelStarted(level);
}

// Completion has its own key, so it advances independently of starts. Replaying a completed level
// sends nothing, even with a better score.
void LevelEventWrapper::TrackLevelCompleted(int level, int score) {
    PrefStore& prefs = Application::Get().prefs();
    if (prefs.GetInt(LVL_COMPLETED_PATH, 0) >= level) return;
    prefs.SetInt(LVL_COMPLETED_PATH, level);
    TessWrapper::TrackLevelCompleted(level, score);
}

}  // namespace tf
