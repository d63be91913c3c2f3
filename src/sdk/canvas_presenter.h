#pragma once

#include "engine/core/object.h"
#include "engine/scene/scene_object.h"
#include "sdk/card.h"

#include <string>
#include <vector>

namespace tf {

/// Draws the stand-ins' cards as plain placeholder cards over everything else: an overlay canvas of
/// its own, kept across scene loads, on which each card is a copy of its kind's template
/// (templates/sdk/...). Cards the game waits behind lie above those it plays on around.
class CanvasPresenter : public CardPresenter {
public:
    /// Above any canvas of the game.
    static constexpr int kSortingOrder = 1000;

    /// The template that shows cards of a kind.
    static std::string TemplateFor(CardKind kind);

    CanvasPresenter() = default;
    ~CanvasPresenter() override;
    CanvasPresenter(const CanvasPresenter&) = delete;
    CanvasPresenter& operator=(const CanvasPresenter&) = delete;

    void Show(CardId id, const Card& card, PressButton press) override;
    void Hide(CardId id) override;

    /// The object that shows the card, or nullptr.
    SceneObject* Find(CardId id) const;
    /// The object that shows the most recent card of that kind, or nullptr.
    SceneObject* Find(CardKind kind) const;
    /// The canvas that the cards lie on; nullptr before the first card.
    SceneObject* root() const { return root_.get(); }

private:
    /// The layer for cards that block the game or for those that do not, made on first use.
    Transform& Layer(bool blocking);

    Ref<SceneObject> root_;
    Ref<SceneObject> areas_;    // banners, native areas, promotions
    Ref<SceneObject> screens_;  // cards the game waits behind, above the others
    struct Shown {
        CardId id;
        CardKind kind;
        Ref<SceneObject> object;
    };
    std::vector<Shown> shown_;
};

}  // namespace tf
