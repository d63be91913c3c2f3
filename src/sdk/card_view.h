#pragma once

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "sdk/card.h"

#include <vector>

namespace tf {

/// A button of a card's template and the answer that pressing it gives.
struct CardButtonLink {
    static void Describe(Type<CardButtonLink>& type);

    CardButton answer = CardButton::Close;
    Ref<Button> button;
};

/// The face of a stand-in's card, at the top of its template: it ties the template's buttons to the
/// answers they give and shows what the card says: its subject, whether it is a placeholder, how
/// long its countdown has left. A card with an area lays itself into that rectangle of the game's
/// screen, following it while it moves, and hides while the area is gone or switched off.
class CardView : public Component {
public:
    static void Describe(Type<CardView>& type);

    std::vector<CardButtonLink> buttons;
    Ref<Text> subject;                            // shows the card's subject
    Ref<SceneObject> placeholderTag;              // shown on placeholder cards
    Ref<Text> countdownText;                      // the whole seconds left
    Ref<UiImage> countdownRing;                   // filled to the part of the countdown left
    std::vector<Ref<SceneObject>> whileCounting;  // shown until the countdown has run out
    std::vector<Ref<SceneObject>> onceCounted;    // shown from then on
    Ref<RectTransform> areaFace;                  // what is laid into the area: a child, so that it can hide

    /// Shows `card` and hands each press of a linked button to `press`.
    void Present(const Card& card, const CardPresenter::PressButton& press);
    /// Brings the countdown and the area up to date with unscaled time `now`.
    void Refresh(double now);

protected:
    void OnLateFrame() override;

private:
    void LayIntoArea();

    Card card_;
};

}  // namespace tf
