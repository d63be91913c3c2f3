/*
 * Keeps the open cards in a list and hands each to the presenter with a callback that leads back
 * into Pressed. A press is matched by id and by the buttons the card offers; it then removes the
 * card, hides it and runs its answer. Close removes a card without an answer, so after either path
 * a late press finds no entry and does nothing.
 */
#include "sdk/card_desk.h"

#include "engine/core/fault.h"
#include "engine/core/time.h"
#include "sdk/headless_presenter.h"

#include <algorithm>

namespace tf {

CardDesk::CardDesk() : presenter_(std::make_unique<HeadlessPresenter>()) {}

CardDesk::~CardDesk() = default;

CardId CardDesk::Open(Card card, OnAnswer onAnswer) {
    card.openedAt = Time::unscaledTime();
    open_.push_back(OpenCard{CardId{nextId_++}, std::move(card), std::move(onAnswer)});
    const OpenCard& added = open_.back();
    // Copied before ShowOn, so the return value does not depend on `added`, which dangles once
    // `open_` changes.
    const CardId id = added.id;
    ShowOn(added);
    return id;
}

void CardDesk::ShowOn(const OpenCard& open) {
    const CardId id = open.id;
    // The callback keeps the id and not the entry, whose address changes as `open_` grows or
    // shrinks.
    presenter_->Show(id, open.card, [this, id](CardButton button) { Pressed(id, button); });
}

void CardDesk::Close(CardId id) {
    auto found = std::find_if(open_.begin(), open_.end(), [id](const OpenCard& open) { return open.id == id; });
    if (found == open_.end()) return;
    open_.erase(found);
    presenter_->Hide(id);
}

bool CardDesk::IsOpen(CardId id) const {
    return std::any_of(open_.begin(), open_.end(), [id](const OpenCard& open) { return open.id == id; });
}

bool CardDesk::IsShowingCard() const {
    return std::any_of(open_.begin(), open_.end(), [](const OpenCard& open) { return open.card.blocking; });
}

void CardDesk::SetPresenter(std::unique_ptr<CardPresenter> presenter) {
    presenter_ = std::move(presenter);
    // `openedAt` is left alone, so a countdown goes on where it was instead of starting over.
    for (const OpenCard& open : open_) ShowOn(open);
}

void CardDesk::Frame() {
    presenter_->Frame();
}

void CardDesk::Pressed(CardId id, CardButton button) {
    auto found = std::find_if(open_.begin(), open_.end(), [id](const OpenCard& open) { return open.id == id; });
    if (found == open_.end()) return;
    if (std::find(found->card.buttons.begin(), found->card.buttons.end(), button) == found->card.buttons.end()) return;
    // Taken off the desk before the answer runs, which may well open the next card.
    OpenCard answered = std::move(*found);
    open_.erase(found);
    presenter_->Hide(id);
    // With a countdown of 3 opened at 10.0, a press at 12.9 gives false and one at 13.0 gives
    // true; a countdown of 0 gives true at once.
    const bool countedDown = Time::unscaledTime() - answered.card.openedAt >= answered.card.countdown;
    if (answered.onAnswer) Guarded("sdk card", [&] { answered.onAnswer(Answer{id, button, countedDown}); });
}

}  // namespace tf
