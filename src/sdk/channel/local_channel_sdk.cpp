/*
 * Answers the channel's calls from settings, records openings and reports in the event log and
 * shows advertisements, dialogs and pages as cards on the desk. `showing_` ties each card to its
 * placement and callback. A pressed button comes back through Answered, which runs the callback
 * right then; refused advertisements, banners and cards closed from code queue theirs with Later,
 * and those arrive only when Frame is called.
 */
#include "sdk/channel/local_channel_sdk.h"

#include "engine/scene/scene_object.h"

#include <algorithm>

namespace tf {
namespace {

constexpr std::string_view kSdk = "channel";
constexpr std::string_view kRewardedSuffix = "_mfzs";
constexpr std::string_view kBannerName = "banner";

Card PageCard(CardKind kind) {
    Card card;
    card.kind = kind;
    card.buttons = {CardButton::Close};
    return card;
}

}  // namespace

// The banner must match as a whole, while the rewarded suffix may follow anything: "revive_mfzs"
// and "banner_mfzs" are rewarded, "banner2" and an empty name are interstitials.
LocalChannelSdk::Placement LocalChannelSdk::KindOf(std::string_view adName) {
    if (adName == kBannerName) return Placement::Banner;
    if (adName.size() >= kRewardedSuffix.size() && adName.ends_with(kRewardedSuffix)) return Placement::Rewarded;
    return Placement::Interstitial;
}

LocalChannelSdk::LocalChannelSdk(ChannelSettings settings, std::shared_ptr<EventLog> log, CardDesk& desk)
    : settings_(std::move(settings)), log_(std::move(log)), desk_(desk) {}

void LocalChannelSdk::Record(std::string_view call, const std::vector<SdkArg>& args) {
    log_->Record(kSdk, call, args);
}

void LocalChannelSdk::Frame() {
    // Answers given now may queue others; those wait for the next frame.
    std::vector<std::pair<SdkCallback<bool>, bool>> due = std::move(due_);
    // A moved-from vector may hold anything, so it is emptied explicitly before the answers start
    // adding to it.
    due_.clear();
    for (auto& [answer, result] : due) answer(result);
}

// Empty callbacks are dropped here, so Frame can call each queued one without a check.
void LocalChannelSdk::Later(SdkCallback<bool> answer, bool result) {
    if (answer) due_.emplace_back(std::move(answer), result);
}

void LocalChannelSdk::Show(Card card, std::string adName, SdkCallback<bool> answer) {
    // Read now, because `card` is moved into the desk on the next statement.
    const CardKind kind = card.kind;
    // The desk never answers within `Open`, so the entry can be added after it.
    const CardId id = desk_.Open(std::move(card), [this](CardDesk::Answer given) { Answered(given); });
    showing_.push_back(Showing{id, kind, std::move(adName), std::move(answer)});
}

// The desk calls this after it has taken the card away. The entry is moved out and erased before
// the callback runs, since that callback may open another advertisement and so change `showing_`.
void LocalChannelSdk::Answered(CardDesk::Answer answer) {
    const CardId id = answer.card;
    auto found = std::find_if(showing_.begin(), showing_.end(), [id](const Showing& s) { return s.card == id; });
    if (found == showing_.end()) return;
    Showing showing = std::move(*found);
    showing_.erase(found);
    if (showing.kind == CardKind::ExitDialog && answer.button == CardButton::Quit) Application::Get().Quit();
    // Closing a rewarded advertisement after 2 of its 3 seconds gives false, after 3 seconds true.
    // For other kinds the button and the time make no difference.
    const bool result = showing.kind == CardKind::Rewarded ? answer.countedDown : true;
    showing.answer(result);
}

// Matching entries leave `showing_` first and are closed afterwards. The desk gives no answer for
// a card closed this way, so the callback is queued here instead: false for a rewarded card,
// however long it was open, and true for other kinds.
void LocalChannelSdk::CloseIf(const std::function<bool(const Showing&)>& match) {
    std::vector<Showing> closing;
    for (auto it = showing_.begin(); it != showing_.end();) {
        if (match(*it)) {
            closing.push_back(std::move(*it));
            it = showing_.erase(it);
        } else {
            ++it;
        }
    }
    for (Showing& showing : closing) {
        desk_.Close(showing.card);
        Later(std::move(showing.answer), showing.kind != CardKind::Rewarded);
    }
}

void LocalChannelSdk::OpenAd(const std::string& adName, SdkCallback<bool> callBackFun) {
    Record("OpenAd", {adName});
    Card card;
    card.subject = adName;
    switch (KindOf(adName)) {
        case Placement::Rewarded:
            // A refused advertisement still answers, through the queue, so a game waiting for its
            // callback is not left hanging.
            if (!settings_.rewarded) return Later(std::move(callBackFun), false);
            card.kind = CardKind::Rewarded;
            card.countdown = kRewardedSeconds;
            card.buttons = {CardButton::Close};
            return Show(std::move(card), adName, std::move(callBackFun));
        case Placement::Banner: {
            if (!settings_.banners) return Later(std::move(callBackFun), false);
            // Opening a banner that is already up adds no second card, but the caller still gets
            // true.
            const bool open = std::any_of(showing_.begin(), showing_.end(), [&](const Showing& s) {
                return s.kind == CardKind::Banner && s.adName == adName;
            });
            if (!open) {
                card.kind = CardKind::Banner;
                card.blocking = false;
                // The callback is not handed to the card: a banner stays up while the game goes
                // on, so its answer is queued below instead of waiting for the card to go.
                Show(std::move(card), adName);
            }
            return Later(std::move(callBackFun), true);
        }
        case Placement::Interstitial:
            // No setting turns interstitials off, which is why IsAdReady answers true for them.
            card.kind = CardKind::Interstitial;
            card.buttons = {CardButton::Close};
            return Show(std::move(card), adName, std::move(callBackFun));
    }
}

bool LocalChannelSdk::IsAdReady(const std::string& adName) const {
    switch (KindOf(adName)) {
        case Placement::Rewarded:
            return settings_.rewarded;
        case Placement::Banner:
            return settings_.banners;
        case Placement::Interstitial:
            return true;
    }
    // Reached only by a value outside the enumeration, which KindOf does not return.
    return false;
}

bool LocalChannelSdk::IsAdBeOpenInLevel(const std::string& adName, int level) const {
    auto found = settings_.everyLevels.find(adName);
    if (found == settings_.everyLevels.end()) return false;
    const int every = found->second;
    // With a setting of 3 the placement comes at levels 3, 6 and 9. A setting of 0 turns it off
    // and has to be tested before the remainder, which would divide by zero.
    return every >= 1 && level >= 1 && level % every == 0;
}

void LocalChannelSdk::OpenNativeAd(Ref<Transform> rect, const std::string& adName) {
    // An empty reference is recorded as an empty name, and the card is opened all the same.
    const Transform* area = rect.get();
    Record("OpenNativeAd", {area ? area->object().name() : std::string(), adName});
    // Opening a placement again moves it into the new rectangle.
    CloseIf([&](const Showing& s) { return s.kind == CardKind::Native && s.adName == adName; });
    Card card;
    card.kind = CardKind::Native;
    card.subject = adName;
    card.blocking = false;
    card.area = rect;
    Show(std::move(card), adName);
}

void LocalChannelSdk::CloseAd(const std::string& adName) {
    Record("CloseAd", {adName});
    // Pages, the exit dialog and the promotion have no placement name; without the first test,
    // closing "" would take them all down.
    CloseIf([&](const Showing& s) { return !s.adName.empty() && s.adName == adName; });
}

void LocalChannelSdk::StartLevel(const std::string& level) {
    Record("StartLevel", {level});
}

void LocalChannelSdk::FinishLevel(const std::string& level, const std::string& score) {
    Record("FinishLevel", {level, score});
}

void LocalChannelSdk::FailLevel(const std::string& level, const std::string& score) {
    Record("FailLevel", {level, score});
}

void LocalChannelSdk::TJCustomEvent(const std::string& eventId, const std::string& label) {
    Record("TJCustomEvent", {eventId, label});
}

void LocalChannelSdk::TJCustomEvent(const std::string& eventId, const SdkAttributes& attributes) {
    SdkData data;
    // Gathered into one argument, so the log shows a nested object after the event id where the
    // other overload writes the label.
    for (const auto& [key, value] : attributes) data.emplace_back(key, value);
    Record("TJCustomEvent", {eventId, data});
}

void LocalChannelSdk::OpenExitGame() {
    Record("OpenExitGame", {});
    if (!settings_.exitDialog) return;
    Card card;
    card.kind = CardKind::ExitDialog;
    card.buttons = {CardButton::Quit, CardButton::Stay};
    // The headless presenter presses the dismissing button by itself; were that Quit, an
    // unattended run would end the application here.
    card.dismiss = CardButton::Stay;
    Show(std::move(card));
}

void LocalChannelSdk::OpenMoreGame() {
    Record("OpenMoreGame", {});
    Show(PageCard(CardKind::MoreGames));
}

void LocalChannelSdk::OpenPrivacyPolicy() {
    Record("OpenPrivacyPolicy", {});
    Show(PageCard(CardKind::PrivacyPolicy));
}

void LocalChannelSdk::OpenUserAgreementByWeb() {
    Record("OpenUserAgreementByWeb", {});
    Show(PageCard(CardKind::UserAgreement));
}

void LocalChannelSdk::SetVisible(bool isVisible) {
    Record("SetVisible", {isVisible});
    // Looked up first, so that asking twice for the item does not open a second card. Hiding does
    // not depend on the promotion setting.
    const bool shown =
        std::any_of(showing_.begin(), showing_.end(), [](const Showing& s) { return s.kind == CardKind::Promotion; });
    if (!isVisible) {
        CloseIf([](const Showing& s) { return s.kind == CardKind::Promotion; });
    } else if (settings_.promotion && !shown) {
        Card card;
        card.kind = CardKind::Promotion;
        card.blocking = false;
        Show(std::move(card));
    }
}

bool LocalChannelSdk::IsShowingCard() const {
    // The desk is asked as well because an entry can outlast its card: the desk drops a pressed
    // card before Answered runs. Banners, native advertisements and promotions leave the game
    // playable and do not count.
    return std::any_of(showing_.begin(), showing_.end(), [this](const Showing& s) {
        return desk_.IsOpen(s.card) && s.kind != CardKind::Banner && s.kind != CardKind::Native &&
               s.kind != CardKind::Promotion;
    });
}

}  // namespace tf
