#pragma once

#include "engine/core/object.h"
#include "engine/scene/transform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tf {

/// What a stand-in card shows in place of the platform's own screen.
enum class CardKind {
    Rewarded,       // a rewarded advertisement: counts down, then may be closed as watched
    Interstitial,   // a full-screen advertisement
    Banner,         // a strip along the screen's edge; the game goes on around it
    Native,         // an advertisement laid into a rectangle of the game's screen
    RateDialog,     // the publisher's rate-the-game dialog
    ExitDialog,     // the channel's own exit dialog
    PrivacyPolicy,  // the channel's pages
    UserAgreement,
    MoreGames,
    Promotion,  // the channel's cross-promotion widget
};

/// What a button of a card does. The presenter picks the words and icons for each.
enum class CardButton { Close, Rate, NotNow, Quit, Stay };

/// Identifies an open card.
struct CardId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const CardId&) const = default;
};

/// A card that a stand-in wants shown: enough for a presenter to draw it and take its answer.
struct Card {
    CardKind kind = CardKind::Interstitial;
    std::string subject;      // the placement or place it was opened for, shown small on the card
    bool placeholder = true;  // marked as standing in for the platform's screen
    float countdown = 0;      // seconds of unscaled time the card counts down from when it opens; 0: none
    std::vector<CardButton> buttons;
    CardButton dismiss = CardButton::Close;  // the answer of a player who just wants to go on
    bool blocking = true;  // the game waits behind it; banners, native areas and promotions do not block
    Ref<Transform> area;   // native advertisements: the rectangle to lay the card into
    double openedAt = 0;   // unscaled time at which it opened (set by the desk)
};

/// Shows the stand-ins' cards to the player and hands back the button pressed. A headless one
/// answers by itself or when told; the visual one draws them over the game.
class CardPresenter {
public:
    /// Presses a button of the card shown under that id; a press on a card already gone is ignored.
    using PressButton = std::function<void(CardButton)>;

    virtual ~CardPresenter() = default;

    virtual void Show(CardId id, const Card& card, PressButton press) = 0;
    /// Takes a card away: it was answered, or its stand-in closed it.
    virtual void Hide(CardId id) = 0;
    /// Once a frame, before the game's own code runs.
    virtual void Frame() {}
};

}  // namespace tf
