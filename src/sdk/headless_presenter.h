#pragma once

#include "sdk/card.h"

#include <vector>

namespace tf {

/// Presents cards without a screen, for tests and playtests. It either answers each card as a
/// patient player would (the dismissing button, once any countdown has run out, so a rewarded
/// advertisement is watched to the end), or leaves every card open until told what to press.
class HeadlessPresenter : public CardPresenter {
public:
    enum class Answering { Patient, Manual };

    struct Shown {
        CardId id;
        Card card;
    };

    explicit HeadlessPresenter(Answering answering = Answering::Patient) : answering_(answering) {}

    void SetAnswering(Answering answering) { answering_ = answering; }

    /// Presses `button` on the most recent card that has it; false when none has.
    bool Press(CardButton button);

    /// The cards on show, oldest first.
    const std::vector<Shown>& shown() const { return shown_; }
    /// The most recent card of that kind, or nullptr.
    const Card* Find(CardKind kind) const;

    void Show(CardId id, const Card& card, PressButton press) override;
    void Hide(CardId id) override;
    void Frame() override;

private:
    Answering answering_;
    std::vector<Shown> shown_;
    std::vector<PressButton> presses_;  // beside `shown_`, one for each
};

}  // namespace tf
