/*
 * Runs a popup that offers one outfit for money. Build takes the outfit, fills in the card,
 * picture and price, and starts the reveal. The offer then ends through Buy or NoThanks, and both
 * finish in Close, which raises OnClose with true for a purchase and false otherwise. The closed
 * flag and the held outfit are shared by all of these: the two buttons do nothing but click until
 * Build has run, and nothing again after Close.
 */
#include "ui/screens/ui_outfit_screen.h"

#include "economy/currency/ui_currency_node2.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "flow/services/tess_wrapper.h"
#include "framework/timers/singleton_timer.h"
#include "player/character/outfits.h"
#include "player/inventory/player_weapon.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_sound.h"
#include "ui/screens/outfit_preview.h"
#include "ui/screens/ui_main_menu.h"

#include <fmt/format.h>

namespace tf {
namespace {

using Place = AudioPack::AudioPlace;

TweenOptions Springy() {
    return {.ease = Ease::OutElastic, .amplitude = 1.3f, .period = 0.4f};
}

void PromotionVisible(bool visible) {
    if (UIMainMenu2* title = UIConnector::GetMainMenu()) title->PushVisible(visible);
}

}  // namespace

// The preview is the one field not marked as required, so Build tests it before use while the
// other parts are used without a test.
void UIOutfitScreen::Describe(Type<UIOutfitScreen>& type) {
    type.Field("defaultWeaponCard", &UIOutfitScreen::defaultWeaponCard).Required();
    type.Field("outfitPreview", &UIOutfitScreen::outfitPreview);
    type.Field("currencyNode", &UIOutfitScreen::currencyNode).Required();
    type.Field("priceTag", &UIOutfitScreen::priceTag).Required();
    type.Field("noThanksText", &UIOutfitScreen::noThanksText).Required();
    type.Field("topPanel", &UIOutfitScreen::topPanel).Required();
    type.Field("buyButton", &UIOutfitScreen::buyButton).Required();
    type.Field("defaultWeapon", &UIOutfitScreen::defaultWeapon).Required();
    type.Field("skinPanel", &UIOutfitScreen::skinPanel).Required();
    type.Field("glowEffect", &UIOutfitScreen::glowEffect).Required();
    type.Action("Buy", &UIOutfitScreen::Buy);
    type.Action("NoThanks", &UIOutfitScreen::NoThanks);
}

void UIOutfitScreen::Build(PlayerSkin& outfit) {
    // Buy and NoThanks run long after Build returns, so the outfit is kept here. Clearing the flag
    // lets the same popup serve another offer.
    skin = Ref<PlayerSkin>(&outfit);
    closed = false;
    if (outfit.defaultWeapon) defaultWeaponCard->Build(*outfit.defaultWeapon, nullptr);
    if (outfitPreview) outfitPreview->Build(outfit);
    priceTag->text = fmt::format("{}", outfit.Price());
    // Brings the layout up to date with the new price before the parts are shrunk to nothing
    // below.
    Canvas::ForceUpdateCanvases();

    noThanksText->SetActive(false);
    // The reveal takes 0.4 + 0.4 + 0.3 + 0.4 = 1.5 seconds, so the text appears about 1.5 seconds
    // after the buy button has settled.
    SingletonTimer::AddTimer(kNoThanksDelay, Callback(*this, [this] { noThanksText->SetActive(true); }), false, 0,
                             this);

    // The tweens in AppearSequence grow each part to 1 from its present scale, so without this
    // reset nothing would be seen to move.
    for (const Ref<Transform>* part : {&topPanel, &buyButton, &defaultWeapon, &skinPanel, &glowEffect})
        (*part)->SetLocalScale(glm::vec3(0));
    AppearSequence();
    PlayUiSound(Place::UI_Popup_Apear);
}

// Append waits for the step before it and Join runs beside it, so the glow grows together with the
// skin panel and the buy button comes last.
void UIOutfitScreen::AppearSequence() {
    Tween::Sequence(*this)
        .Append(Tween::Scale(*topPanel, 1, 0.4f, Springy()))
        .Append(Tween::Scale(*skinPanel, 1, 0.4f, Springy()))
        .Join(Tween::Scale(*glowEffect, 1, 0.4f, {.ease = Ease::OutQuad}))
        .Append(Tween::Scale(*defaultWeapon, 1, 0.3f, Springy()))
        .Append(Tween::Scale(*buyButton, 1, 0.4f, Springy()));
}

void UIOutfitScreen::Buy() {
    PlayUiSound(Place::UI_Button_Click);
    if (closed || !skin) return;
    PlayerSkin& outfit = *skin;
    const int price = outfit.Price();
    // A balance equal to the price is enough. With less, the offer stays open and nothing is spent
    // or reported.
    if (currencyNode->GetCurrency() < price) return;
    currencyNode->SpendCurrency(price, "skin_buy_popup");
    if (OutfitsManager* outfits = OutfitsManager::instance().get()) {
        outfits->SetSkinAvailable(outfit, true);
        outfits->SelectSkin(outfit);
    }
    // Comes after the outfit is unlocked and put on, so listeners of OnClose already find the new
    // state.
    Close(true);
    TessWrapper::TrackItem(outfit.skinId(), 1, TessSourceType::SoftCurrency,
                           {{"type", std::string("outfit")}, {"source", std::string("outfit_popup")}});
}

void UIOutfitScreen::NoThanks() {
    PlayUiSound(Place::UI_Button_Click);
    if (closed || !skin) return;
    TessWrapper::TrackLoss(skin->skinId(), 0, TessSourceType::SoftCurrency, {{"source", std::string("outfit_popup")}});
    Close(false);
}

void UIOutfitScreen::Close(bool result) {
    if (closed) return;
    // Set before the event is raised, so a listener that calls Close again returns at once instead
    // of raising it twice.
    closed = true;
    PlayUiSound(Place::UI_Button_Click);
    OnClose.Invoke(result);
    PromotionVisible(true);
}

}  // namespace tf
