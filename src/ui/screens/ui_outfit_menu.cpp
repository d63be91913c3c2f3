/*
 * Runs the outfit menu and the main-menu button that opens it behind a screen wipe. Two references
 * carry the state: choosenSkin is the outfit being looked at and selectedSkin the one worn, as
 * OutfitsManager reports it. Picking, wearing, buying or earning an outfit changes these or the
 * manager and then calls Rebuild, which works out the visible buttons from them. An outfit is
 * unlocked either by spending currency or, for a fixed few, by watching enough ads, with the count
 * kept in the preferences. Close wipes back and restores the level's colour scheme.
 */
#include "ui/screens/ui_outfit_menu.h"

#include "economy/currency/ui_currency_node2.h"
#include "engine/animation/skinned_mesh.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "flow/levels/level_manager.h"
#include "flow/services/ads_name.h"
#include "flow/services/remote_config_initter.h"
#include "flow/services/tess_wrapper.h"
#include "framework/schemes/color_scheme.h"
#include "framework/schemes/color_scheme_so.h"
#include "framework/schemes/scheme_swapper.h"
#include "player/character/camera_controller.h"
#include "player/character/character_customization.h"
#include "player/character/game_connector.h"
#include "player/character/outfits.h"
#include "player/inventory/player_weapon.h"
#include "sdk/channel/channel_sdk.h"
#include "ui/hud/ui_button.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_sound.h"
#include "ui/hud/ui_transition.h"
#include "ui/screens/flying_message.h"
#include "ui/screens/outfit_preview.h"
#include "ui/screens/ui_main_menu.h"

#include <fmt/format.h>

#include <array>

namespace tf {
namespace {

using Place = AudioPack::AudioPlace;

// Outfits unlocked by watching ads. Rebuild offers these the watch button and a counter instead of
// a price, and the ids have to match skinId exactly.
constexpr std::array<std::string_view, 3> kAdsOutfits = {"outfit_m_ninja3", "outfit_m_ninja4", "outfit_m_samurai"};
// The buyType reported for an outfit earned through ads; a purchase with currency reports 0.
constexpr int kAdsBuyType = 2;
const glm::vec3 kPreviewOffset{0, 0.1f, 0};

PrefStore& Prefs() {
    return Application::Get().prefs();
}

// May be null, so callers check it before use.
ChannelSdk* Channel() {
    return Application::Get().FindService<ChannelSdk>();
}

void ChannelEvent(const char* id) {
    if (ChannelSdk* channel = Channel()) channel->TJCustomEvent(id, AdsName::skin_mfzs);
}

void ButtonSound() {
    PlayUiSound(Place::UI_Button_Click);
}

// Without a level manager the answer is no, which leaves the outfits button visible.
bool IsShopLevel() {
    Ref<LevelManager> levels = LevelManager::instance();
    return levels && levels->IsShop();
}

void PromotionVisible(bool visible) {
    if (UIMainMenu2* title = UIConnector::GetMainMenu()) title->PushVisible(visible);
}

// The ad count is stored per outfit under its id plus a fixed suffix, so changing an id or the
// suffix loses the players' progress.
std::string AdsCountKey(const PlayerSkin& skin) {
    return skin.skinId() + std::string(UIOutfitScreenMenu::kAdsCountSuffix);
}

// Pack and level joined for reporting: pack 3, level 2 gives "3_2", and "0_0" stands for no level
// manager.
std::string LevelText() {
    Ref<LevelManager> levels = LevelManager::instance();
    return levels ? fmt::format("{}_{}", levels->currentPack, levels->currentLevel) : "0_0";
}

}  // namespace

void UIMenuOutfitsButton::Describe(Type<UIMenuOutfitsButton>& type) {
    type.Field("redDot", &UIMenuOutfitsButton::redDot);
    type.Field("button", &UIMenuOutfitsButton::button).Required();
    type.Field("proposal", &UIMenuOutfitsButton::proposal);
    type.Action("ToOutfitsScreen", &UIMenuOutfitsButton::ToOutfitsScreen);
}

void UIMenuOutfitsButton::OnStart() {
    if (redDot) redDot->object().SetActive(false);
    object().SetActive(!IsShopLevel());
    button->autoScale = false;
    button->UpdateButton();
}

void UIMenuOutfitsButton::DisPlay() {
    object().SetActive(!IsShopLevel());
    button->UpdateButton();
}

void UIMenuOutfitsButton::Hide() {
    object().SetActive(false);
    button->autoScale = false;
}

// The menu is not opened here but in the wipe's onInEnd, when the wipe-in has finished. Without a
// wipe or a menu the press makes its sound and nothing else.
void UIMenuOutfitsButton::ToOutfitsScreen() {
    ButtonSound();
    UITransition* wipe = UIConnector::GetTransition();
    UIOutfitScreenMenu* menu = UIConnector::GetOutfitScreenMenu();
    if (!wipe || !menu) return;
    // Held as a Ref because the menu could be destroyed while the wipe is still running; the
    // action checks it again before use.
    Ref<UIOutfitScreenMenu> opened(menu);
    // The wipe is shared with Close, so whatever was added for an earlier run has to go, or it
    // would run again together with this action.
    wipe->onInEnd.Clear();
    wipe->onInEnd.Add(*this, [this, opened] {
        UIOutfitScreenMenu* shown = opened.get();
        OutfitsManager* outfits = OutfitsManager::instance().get();
        if (shown && outfits) {
            shown->object().SetActive(true);
            // An unset proposal arrives as null, and Build then starts on the worn outfit.
            shown->Build(outfits->GetSkins(), proposal.get());
        }
        // Outside the check above, so the wipe opens again even if the menu could not be shown.
        if (UITransition* transition = UIConnector::GetTransition()) transition->Out();
    });
    wipe->In();
}

bool UIOutfitScreenMenu::IsAdsOutfit(std::string_view skinId) {
    for (std::string_view id : kAdsOutfits)
        if (id == skinId) return true;
    return false;
}

// An outfit with no stored count reads as 0.
int UIOutfitScreenMenu::AdsWatched(const PlayerSkin& skin) {
    return Prefs().GetInt(AdsCountKey(skin), 0);
}

void UIOutfitScreenMenu::Describe(Type<UIOutfitScreenMenu>& type) {
    type.Field("defaultWeaponCard", &UIOutfitScreenMenu::defaultWeaponCard).Required();
    type.Field("outfitPreview", &UIOutfitScreenMenu::outfitPreview);
    type.Field("outfitScroll", &UIOutfitScreenMenu::outfitScroll).Required();
    type.Field("canvasCamera", &UIOutfitScreenMenu::canvasCamera);
    type.Field("skinNameLabel", &UIOutfitScreenMenu::skinNameLabel).Required();
    type.Field("cameraDistance", &UIOutfitScreenMenu::cameraDistance);
    type.Field("cameraDistancePreview", &UIOutfitScreenMenu::cameraDistancePreview);
    type.Field("selected", &UIOutfitScreenMenu::selected).Required();
    type.Field("selectButton", &UIOutfitScreenMenu::selectButton).Required();
    type.Field("buyButton", &UIOutfitScreenMenu::buyButton).Required();
    type.Field("priceTag", &UIOutfitScreenMenu::priceTag).Required();
    type.Field("animationComingSoon", &UIOutfitScreenMenu::animationComingSoon).Required();
    type.Field("soonShift", &UIOutfitScreenMenu::soonShift);
    type.Field("scheme", &UIOutfitScreenMenu::scheme);
    type.Field("obj_adsGet", &UIOutfitScreenMenu::obj_adsGet).Required();
    type.Field("btn_watchAds", &UIOutfitScreenMenu::btn_watchAds).Required();
    type.Field("txt_adsNumer", &UIOutfitScreenMenu::txt_adsNumer).Required();
    type.Action("SelectSkin", &UIOutfitScreenMenu::SelectSkin);
    type.Action("BuySkin", &UIOutfitScreenMenu::BuySkin);
    type.Action("Close", &UIOutfitScreenMenu::Close);
}

void UIOutfitScreenMenu::OnStart() {
    PromotionVisible(false);
    outfitScroll->OnSkinChoosen.Add(this, &UIOutfitScreenMenu::OutfitScroll_OnSkinChoosen);
}

// Starts on the proposed outfit if there is one, otherwise on the worn one. The cards themselves
// are built later, in BuildRoutine.
void UIOutfitScreenMenu::Build(const std::vector<Ref<PlayerSkin>>& skins, PlayerSkin* proposal) {
    OutfitsManager& outfits = *OutfitsManager::instance();
    selectedSkin = Ref<PlayerSkin>(outfits.GetSelectedSkin());
    choosenSkin = proposal ? Ref<PlayerSkin>(proposal) : selectedSkin;
    SwapScheme();
    StartRoutine(BuildRoutine(skins));
}

// Takes the list by value on purpose: the routine goes on after Build has returned, when a
// reference to the caller's vector might no longer be valid.
Routine UIOutfitScreenMenu::BuildRoutine(std::vector<Ref<PlayerSkin>> skins) {
    co_await EndOfFrame{};
    Canvas* canvas = nullptr;
    // Looks for the nearest canvas from this object upwards, then moves to that canvas's root,
    // which is what the scroll is built with.
    for (Transform* at = &transform(); at && !canvas; at = at->parent()) canvas = at->object().Get<Canvas>();
    if (canvas) canvas = &canvas->rootCanvas();
    if (choosenSkin && choosenSkin->defaultWeapon) defaultWeaponCard->Build(*choosenSkin->defaultWeapon, nullptr);
    if (canvas && canvasCamera) outfitScroll->Build(skins, *canvasCamera, *canvas, cameraDistance);
    if (canvasCamera && outfitPreview)
        canvasCamera->PlaceCamera(outfitPreview->skinnedMeshRenderer->object(), kPreviewOffset, cameraDistancePreview);
    // Comes after the scroll has been built, so the cards to be marked exist.
    outfitScroll->Select(choosenSkin.get(), selectedSkin.get(), true);
    Rebuild();
}

// Shows exactly one of three states for the chosen outfit: owned, unlockable through ads, or for
// sale. It reads ownership and the worn outfit back from OutfitsManager, so callers have to update
// the manager first.
void UIOutfitScreenMenu::Rebuild() {
    if (!choosenSkin) return;
    PlayerSkin& shown = *choosenSkin;
    OutfitsManager& outfits = *OutfitsManager::instance();
    Log::Error("choosenSkin.tj_id === {}", shown.tj_id);
    selectedSkin = Ref<PlayerSkin>(outfits.GetSelectedSkin());
    if (outfitPreview) outfitPreview->Build(shown);
    skinNameLabel->text = shown.skinName;

    // Ownership is tested before the ads list, so an ads outfit that has been earned gets the
    // select button and no longer the counter.
    if (outfits.IsSkinAvailable(shown)) {
        // Compares objects, not ids: the chosen skin has to be the very instance that the manager
        // returns.
        const bool worn = &shown == selectedSkin.get();
        selected->SetActive(worn);
        selectButton->SetActive(!worn);
        buyButton->SetActive(false);
        obj_adsGet->SetActive(false);
    } else if (IsAdsOutfit(shown.skinId())) {
        selected->SetActive(false);
        selectButton->SetActive(false);
        buyButton->SetActive(false);
        obj_adsGet->SetActive(true);
        txt_adsNumer->text = fmt::format("{}/{}", AdsWatched(shown), kAdsToUnlock);
        ChannelEvent("onVideoShow");
        // This branch runs each time an ads outfit is shown. Without the clear, handlers would
        // pile up and one press would call WatchAd several times.
        btn_watchAds->clicked.Clear();
        btn_watchAds->clicked.Add(this, &UIOutfitScreenMenu::WatchAd);
    } else {
        selected->SetActive(false);
        selectButton->SetActive(false);
        buyButton->SetActive(true);
        priceTag->text = fmt::format("{}", shown.Price());
        obj_adsGet->SetActive(false);
    }
    if (shown.defaultWeapon) defaultWeaponCard->Build(*shown.defaultWeapon, &shown);
}

// Looking at an outfit changes choosenSkin alone; what the character wears stays as it is until
// SelectSkin or an unlock.
void UIOutfitScreenMenu::OutfitScroll_OnSkinChoosen(PlayerSkin& obj) {
    choosenSkin = Ref<PlayerSkin>(&obj);
    Rebuild();
    ButtonSound();
}

void UIOutfitScreenMenu::SelectSkin() {
    if (!choosenSkin) return;
    // The manager is told first, because Rebuild reads the worn outfit back from it.
    OutfitsManager::instance()->SelectSkin(*choosenSkin);
    selectedSkin = choosenSkin;
    outfitScroll->Select(choosenSkin.get(), choosenSkin.get(), false);
    Rebuild();
    ButtonSound();
}

// Checks ownership and balance before anything changes, then pays, unlocks and puts the outfit on
// in one go.
void UIOutfitScreenMenu::BuySkin() {
    ButtonSound();
    if (!choosenSkin) return;
    PlayerSkin& shown = *choosenSkin;
    OutfitsManager& outfits = *OutfitsManager::instance();
    // Owned already (a second quick press after the first one paid): nothing more to pay for.
    if (outfits.IsSkinAvailable(shown)) return;
    UICurrencyNode2* wallet = Search::FindObjectOfType<UICurrencyNode2>();
    const int price = shown.Price();
    // A balance equal to the price is enough: at a price of 500, 499 is refused and 500 goes
    // through. A missing wallet gets the same message as an empty one.
    if (!wallet || wallet->GetCurrency() < price) {
        SetFlyingMessage(buyButton->transform().position(), "钞票不足!");
        return;
    }
    wallet->SpendCurrency(price, "skin_buy_menu");
    outfits.SetSkinAvailable(shown, true);
    outfits.SelectSkin(shown);
    // Has to come before the Select below: it refreshes selectedSkin, which still names the
    // previously worn outfit until then.
    Rebuild();
    outfitScroll->Select(choosenSkin.get(), selectedSkin.get(), false);
    ReportUnlock(0);
}

void UIOutfitScreenMenu::WatchAd() {
    ChannelSdk* channel = Channel();
    // adOpen stays set from OpenAd until OnAdClosed, so further presses in between cannot open a
    // second ad.
    if (adOpen) return;
    if (!channel || !channel->IsAdReady(AdsName::skin_mfzs)) {
        SetFlyingMessage(btn_watchAds->transform().position(), "广告加载失败");
        return;
    }
    ChannelEvent("onVideoPlay");
    // Set before the call. If the channel reported back from within OpenAd, setting it afterwards
    // would undo the reset in OnAdClosed and leave the button dead.
    adOpen = true;
    channel->OpenAd(AdsName::skin_mfzs, SdkCallback<bool>(*this, [this](bool watched) { OnAdClosed(watched); }));
}

// An ad that was not watched to the end clears the flag and reports the finish, but adds nothing
// to the count.
void UIOutfitScreenMenu::OnAdClosed(bool watched) {
    adOpen = false;
    ChannelEvent("onVideoFinish");
    if (!watched) {
        Log::Info("{}广告打开失败", AdsName::skin_mfzs);
        return;
    }
    ChannelEvent("onVideoCompleted");
    if (choosenSkin) {
        PlayerSkin& shown = *choosenSkin;
        const int count = AdsWatched(shown) + 1;
        // The new count is stored before the unlock is tried, so progress is kept between visits
        // to the menu. A stored 1 becomes 2 here.
        Prefs().SetInt(AdsCountKey(shown), count);
        Prefs().RequestSave();
        txt_adsNumer->text = fmt::format("{}/{}", count, kAdsToUnlock);
        // At or above the limit, so a stored count that already exceeds it still unlocks the
        // outfit.
        if (count >= kAdsToUnlock) {
            AdsBuySkin(kAdsBuyType);
            SetFlyingMessage(btn_watchAds->transform().position(), "恭喜获得");
        }
    }
    Log::Info("{}广告打开成功", AdsName::skin_mfzs);
}

// The same steps as BuySkin after payment, with no wallet involved, and Rebuild again before
// Select so that the scroll gets the new worn outfit.
void UIOutfitScreenMenu::AdsBuySkin(int _type) {
    if (!choosenSkin) return;
    OutfitsManager& outfits = *OutfitsManager::instance();
    outfits.SetSkinAvailable(*choosenSkin, true);
    outfits.SelectSkin(*choosenSkin);
    Rebuild();
    outfitScroll->Select(choosenSkin.get(), selectedSkin.get(), false);
    ReportUnlock(_type);
}

// Needs choosenSkin to be set; both callers have checked it. The item is tracked in any case, the
// "shop" event only when there is a channel.
void UIOutfitScreenMenu::ReportUnlock(int buyType) {
    const PlayerSkin& shown = *choosenSkin;
    TessWrapper::TrackItem(shown.skinId(), 1, TessSourceType::SoftCurrency, {{"source", std::string("outfit_menu")}});
    if (ChannelSdk* channel = Channel())
        channel->TJCustomEvent("shop", SdkAttributes{{"skinID", fmt::format("{}", shown.tj_id)},
                                                     {"buyType", fmt::format("{}", buyType)},
                                                     {"level", LevelText()}});
}

// Callers pass the world position of the pressed button, and soonShift moves the message away from
// it.
void UIOutfitScreenMenu::SetFlyingMessage(glm::vec3 position, const std::string& message) {
    ShowFlyingMessage(*animationComingSoon, transform(), position + soonShift, message);
}

// With no swapper, or no scheme set for the menu, the level's colours stay and nothing is saved
// for later.
void UIOutfitScreenMenu::SwapScheme() {
    Ref<SchemeSwapper> swapper = SchemeSwapper::instance();
    if (!swapper || !scheme) return;
    // What the level looked like before the menu's first swap, for the way back.
    if (!levelScheme) levelScheme = swapper->curScheme;
    swapper->SetScheme(*scheme, nullptr);
}

// Does nothing unless SwapScheme has saved a scheme, and keeps whatever additional scheme is
// current.
void UIOutfitScreenMenu::RestoreLevelScheme() {
    Ref<SchemeSwapper> swapper = SchemeSwapper::instance();
    if (swapper && levelScheme) swapper->SetScheme(*levelScheme, swapper->curAdditionalScheme.get());
}

void UIOutfitScreenMenu::Close() {
    PromotionVisible(true);
    if (UITransition* wipe = UIConnector::GetTransition()) {
        // Drops the opening action left by ToOutfitsScreen; otherwise it would run at the end of
        // this wipe and bring the menu back.
        wipe->onInEnd.Clear();
        // Hiding the menu and restoring the colours wait until the wipe-in has ended, so neither
        // change shows on screen. The sound and the weapon update further down do not wait for it.
        wipe->onInEnd.Add(*this, [this] {
            object().SetActive(false);
            RestoreLevelScheme();
            if (UITransition* transition = UIConnector::GetTransition()) transition->Out();
        });
        wipe->In();
    } else {
        object().SetActive(false);
    }
    ButtonSound();
    if (CharacterCustomization* customization = GameConnector::PlayerCustomization())
        customization->UpdateWeapons(!RemoteConfigInitter::HasButton());
}

}  // namespace tf
