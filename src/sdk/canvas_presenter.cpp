/*
 * Shows cards by copying a template per kind onto a canvas that outlives scene loads. Show picks
 * the template, asks Layer for the parent, records the copy in shown_ and passes the card to its
 * CardView. Hide and both Find methods work from that record, which stays in the order the cards
 * were shown.
 */
#include "sdk/canvas_presenter.h"

#include "engine/content/templates.h"
#include "engine/scene/search.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "sdk/card_view.h"

#include <algorithm>
#include <stdexcept>

namespace tf {
namespace {

/// A rectangle that fills its parent.
SceneObject& FullRect(std::string name, Transform& parent) {
    SceneObject& object = SceneObject::CreateRect(std::move(name), parent);
    auto& rect = static_cast<RectTransform&>(object.transform());
    // Anchors at opposite corners make the size delta an addition to the parent's size, so with 0
    // a parent of 1920 by 1080 gives exactly that, and the rectangle follows when the parent is
    // resized.
    rect.SetAnchors(glm::vec2(0), glm::vec2(1));
    rect.SetSizeDelta(glm::vec2(0));
    rect.SetAnchoredPosition(glm::vec2(0));
    return object;
}

}  // namespace

std::string CanvasPresenter::TemplateFor(CardKind kind) {
    switch (kind) {
        case CardKind::Rewarded:
            return "templates/sdk/rewarded";
        case CardKind::Interstitial:
            return "templates/sdk/interstitial";
        case CardKind::Banner:
            return "templates/sdk/banner";
        case CardKind::Native:
            return "templates/sdk/native";
        case CardKind::RateDialog:
            return "templates/sdk/rate_dialog";
        case CardKind::ExitDialog:
            return "templates/sdk/exit_dialog";
        case CardKind::PrivacyPolicy:
            return "templates/sdk/privacy_policy";
        case CardKind::UserAgreement:
            return "templates/sdk/user_agreement";
        case CardKind::MoreGames:
            return "templates/sdk/more_games";
        case CardKind::Promotion:
            return "templates/sdk/promotion";
    }
    throw std::logic_error("a card of no known kind");
}

CanvasPresenter::~CanvasPresenter() {
    // The canvas is kept across scene loads, so no scene change would remove it.
    if (SceneObject* root = root_.get()) SceneObject::Destroy(*root);
}

Transform& CanvasPresenter::Layer(bool blocking) {
    // The first call needs a loaded scene to create the root in; later calls reuse the two layers.
    if (!root_) {
        // Made in whichever scene is there and moved at once among the objects kept across loads.
        SceneObject& root = SceneObject::CreateRect("SdkCards", *Search::LoadedScenes().front());
        SceneObject::DontDestroyOnLoad(root);
        Canvas& canvas = root.Add<Canvas>();
        canvas.sortingOrder = kSortingOrder;
        root.Add<CanvasScaler>();
        root_ = &root;
        areas_ = &FullRect("Areas", root.transform());
        // Created after Areas, so it is the later sibling and draws on top; swapping the two would
        // put banners over blocking cards.
        screens_ = &FullRect("Screens", root.transform());
    }
    return blocking ? screens_->transform() : areas_->transform();
}

void CanvasPresenter::Show(CardId id, const Card& card, PressButton press) {
    // Resolved first, so an unknown kind throws before any object is made.
    const std::string path = TemplateFor(card.kind);
    SceneObject& shown = SceneObject::Instantiate(Templates::Get(path), &Layer(card.blocking));
    // Recorded before Present runs, so a Hide arriving from inside Present already finds the
    // entry.
    shown_.push_back(Shown{id, card.kind, Ref<SceneObject>(&shown)});
    CardView* view = shown.Get<CardView>();
    if (!view) throw std::runtime_error(path + " has no CardView at its top");
    view->Present(card, press);
}

void CanvasPresenter::Hide(CardId id) {
    auto found = std::find_if(shown_.begin(), shown_.end(), [id](const Shown& entry) { return entry.id == id; });
    if (found == shown_.end()) return;
    if (SceneObject* object = found->object.get()) {
        // Gone from sight and touch at once; the object itself goes at the end of the frame.
        object->SetActive(false);
        SceneObject::Destroy(*object);
    }
    // The entry goes at once, even if its object was already gone, so Find stops reporting the
    // card within the same frame and a second Hide does nothing.
    shown_.erase(found);
}

SceneObject* CanvasPresenter::Find(CardId id) const {
    for (const Shown& entry : shown_)
        if (entry.id == id) return entry.object.get();
    return nullptr;
}

SceneObject* CanvasPresenter::Find(CardKind kind) const {
    // Newest entries are at the back: with banners 3 and 7 shown in that order this gives 7, and 3
    // once 7 is hidden.
    for (auto entry = shown_.rbegin(); entry != shown_.rend(); ++entry)
        if (entry->kind == kind) return entry->object.get();
    return nullptr;
}

}  // namespace tf
