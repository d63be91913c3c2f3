/*
 * Holds copies of the shown cards and, at the same indexes in a second vector, their press
 * callbacks. Calling one leads through the desk back into Hide, which erases from both vectors, so
 * no index or reference into them may be relied on after a press.
 */
#include "sdk/headless_presenter.h"

#include "engine/core/time.h"

#include <algorithm>

namespace tf {

void HeadlessPresenter::Show(CardId id, const Card& card, PressButton press) {
    shown_.push_back(Shown{id, card});
    presses_.push_back(std::move(press));
}

void HeadlessPresenter::Hide(CardId id) {
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i].id == id) {
            shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
            presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

bool HeadlessPresenter::Press(CardButton button) {
    // Counts down from the newest card. The test comes before the decrement, so an empty list ends
    // the loop without wrapping around.
    for (std::size_t i = shown_.size(); i-- > 0;) {
        const std::vector<CardButton>& buttons = shown_[i].card.buttons;
        if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) continue;
        PressButton press = presses_[i];  // a copy: pressing hides the card and drops the original
        press(button);
        return true;
    }
    return false;
}

const Card* HeadlessPresenter::Find(CardKind kind) const {
    // The pointer returned leads into `shown_` and holds only until the next Show or Hide.
    for (std::size_t i = shown_.size(); i-- > 0;)
        if (shown_[i].card.kind == kind) return &shown_[i].card;
    return nullptr;
}

void HeadlessPresenter::Frame() {
    if (answering_ != Answering::Patient) return;
    // Gathered first: each press hides its card and its answer may open others, which wait for
    // the next frame.
    std::vector<std::pair<PressButton, CardButton>> due;
    const double now = Time::unscaledTime();
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const Card& card = shown_[i].card;
        // A card that does not offer its own dismissing button is left open.
        const bool hasDismiss = std::find(card.buttons.begin(), card.buttons.end(), card.dismiss) != card.buttons.end();
        if (hasDismiss && now - card.openedAt >= card.countdown) due.emplace_back(presses_[i], card.dismiss);
    }
    // If one of these answers closes another card in the list, the desk ignores that card's press.
    for (auto& [press, button] : due) press(button);
}

}  // namespace tf
