/*
 * Fills a card's template and keeps it current. Present copies the card, connects the linked
 * buttons and sets the parts that stay fixed; from then on OnLateFrame calls Refresh, which
 * derives the countdown from the copy's opening time and lays the face over the card's area.
 * References that the template leaves unset are skipped.
 */
#include "sdk/card_view.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tf {

void CardButtonLink::Describe(Type<CardButtonLink>& type) {
    type.Field("answer", &CardButtonLink::answer).Required();
    type.Field("button", &CardButtonLink::button).Required();
}

void CardView::Describe(Type<CardView>& type) {
    type.Field("buttons", &CardView::buttons);
    type.Field("subject", &CardView::subject);
    type.Field("placeholderTag", &CardView::placeholderTag);
    type.Field("countdownText", &CardView::countdownText);
    type.Field("countdownRing", &CardView::countdownRing);
    type.Field("whileCounting", &CardView::whileCounting);
    type.Field("onceCounted", &CardView::onceCounted);
    type.Field("areaFace", &CardView::areaFace);
}

void CardView::Present(const Card& card, const CardPresenter::PressButton& press) {
    // Refresh and LayIntoArea read this copy on later frames, when the caller's card may be gone.
    card_ = card;
    // Each handler holds its own copy of `press` and the answer, because it runs after this call
    // has returned.
    for (const CardButtonLink& link : buttons) {
        // The desk ignores a button that the card does not offer, as it does any late press.
        if (Button* button = link.button.get())
            button->clicked.Add(*this, [press, answer = link.answer] { press(answer); });
    }
    if (Text* text = subject.get()) text->SetText(card.subject);
    if (SceneObject* tag = placeholderTag.get()) tag->SetActive(card.placeholder);
    Refresh(Time::unscaledTime());
}

void CardView::OnLateFrame() {
    Refresh(Time::unscaledTime());
}

void CardView::Refresh(double now) {
    // A countdown of 3 opened at 10.0 has 1.8 left at 11.2: the text reads 2 and the ring is
    // filled to 0.6. At 13.0 nothing is left and `counting` turns false.
    const double left = static_cast<double>(card_.countdown) - (now - card_.openedAt);
    const bool counting = left > 0;
    for (const Ref<SceneObject>& shown : whileCounting)
        if (SceneObject* object = shown.get(); object && object->activeSelf() != counting) object->SetActive(counting);
    // The test is the reverse of the one above: an object whose active state equals `counting` is
    // in the wrong state here.
    for (const Ref<SceneObject>& shown : onceCounted)
        if (SceneObject* object = shown.get(); object && object->activeSelf() == counting) object->SetActive(!counting);
    // Rounding up keeps the text at 1 through the last second, so it does not show 0 while
    // counting. Afterwards the text is left as it was.
    if (Text* text = countdownText.get(); text && counting)
        text->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    if (UiImage* ring = countdownRing.get()) {
        // A countdown of 0 would divide by zero, so it counts as run out. The clamp covers the
        // time after the end, when `left` is negative.
        const double part = card_.countdown > 0 ? left / static_cast<double>(card_.countdown) : 0.0;
        ring->fillAmount = static_cast<float>(std::clamp(part, 0.0, 1.0));
    }
    if (areaFace) LayIntoArea();
}

void CardView::LayIntoArea() {
    RectTransform* face = areaFace.get();
    if (!face) return;
    auto* area = dynamic_cast<RectTransform*>(card_.area.get());
    Canvas* areaCanvas = area ? area->object().GetInParent<Canvas>() : nullptr;
    auto* parent = dynamic_cast<RectTransform*>(face->parent());
    // A missing area, one outside a canvas and one switched off anywhere up its hierarchy all hide
    // the face.
    const bool shown = areaCanvas && parent && area->object().activeInHierarchy();
    if (face->object().activeSelf() != shown) face->object().SetActive(shown);
    if (!shown) return;
    // The area's box on screen, brought into the face's parent (an overlay: no camera).
    const Rect screen = ScreenBounds(*area, areaCanvas->rootCanvas().eventCamera());
    glm::vec2 low, high;
    // When a corner cannot be converted, the face keeps the position and size it had.
    if (!rect_utility::ScreenPointToLocalPointInRectangle(*parent, screen.min(), nullptr, low) ||
        !rect_utility::ScreenPointToLocalPointInRectangle(*parent, screen.max(), nullptr, high))
        return;
    const glm::vec2 corner(0);
    // With both anchors and the pivot on the parent's minimum corner, the anchored position is a
    // plain offset from that corner and the size delta is the full size.
    if (face->anchorMin() != corner || face->anchorMax() != corner) face->SetAnchors(corner, corner);
    if (face->pivot() != corner) face->SetPivot(corner);
    // Local points count from the parent's pivot, anchored ones from its corner. A parent minimum
    // of (-400, -300) and a `low` of (-100, -50) give (300, 250); a `high` of (100, 50) then gives
    // a size of 200 by 100.
    const glm::vec2 position = low - parent->rect().min();
    if (face->anchoredPosition() != position) face->SetAnchoredPosition(position);
    if (face->sizeDelta() != high - low) face->SetSizeDelta(high - low);
}

}  // namespace tf
