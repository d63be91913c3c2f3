#pragma once

#include "engine/application.h"
#include "sdk/card.h"

#include <functional>
#include <memory>
#include <vector>

namespace tf {

/// The stand-ins' cards that are open, shown through one presenter. The game asks it whether a
/// card covers the screen, so that it can hold its flow while one does.
class CardDesk : public Service {
public:
    /// The answer to a card: the button pressed, and whether its countdown had run out by then.
    struct Answer {
        CardId card;
        CardButton button = CardButton::Close;
        bool countedDown = false;
    };
    using OnAnswer = std::function<void(Answer)>;

    CardDesk();
    ~CardDesk() override;

    /// Opens `card` and shows it; `onAnswer` runs once when a button is pressed.
    CardId Open(Card card, OnAnswer onAnswer);
    /// Closes a card without an answer; nothing happens when it is already gone.
    void Close(CardId id);
    bool IsOpen(CardId id) const;

    /// True while a card that the game waits behind is open.
    bool IsShowingCard() const;

    /// Replaces the presenter; the open cards are shown again by the new one.
    void SetPresenter(std::unique_ptr<CardPresenter> presenter);
    CardPresenter& presenter() { return *presenter_; }

    /// Once a frame: lets the presenter answer.
    void Frame();

private:
    struct OpenCard {
        CardId id;
        Card card;
        OnAnswer onAnswer;
    };

    void Pressed(CardId id, CardButton button);
    void ShowOn(const OpenCard& open);

    std::unique_ptr<CardPresenter> presenter_;
    std::vector<OpenCard> open_;
    std::uint64_t nextId_ = 1;
};

}  // namespace tf
