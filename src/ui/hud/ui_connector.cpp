/*
 * Gives the rest of the game access to a level's screens and prepares the interface when it wakes.
 * The static getters go through one helper that finds the current UIConnector and returns the
 * wanted field, or null. UIConnector also sets up the channel SDK on creation and handles the back
 * key each frame. UIController, which looks for a UIConnector on its own scene object, switches on
 * the HUD parts that should be present from the start.
 */
#include "ui/hud/ui_connector.h"

#include "economy/currency/ui_currency_node2.h"
#include "economy/offers/ui_proposal_screen.h"
#include "economy/rewards/ui_boss_reward_screen.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/type.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "flow/debug/debug_ui.h"
#include "flow/services/channel_ads.h"
#include "flow/services/remote_config_initter.h"
#include "framework/dlog.h"
#include "sdk/channel/channel_sdk.h"
#include "ui/hud/ui_end_node.h"
#include "ui/hud/ui_game_menu.h"
#include "ui/hud/ui_transition.h"
#include "ui/screens/boss_overlays.h"
#include "ui/screens/ui_boss_kill_screen.h"
#include "ui/screens/ui_death_screen.h"
#include "ui/screens/ui_level_progress_node.h"
#include "ui/screens/ui_main_menu.h"
#include "ui/screens/ui_new_boss_kill_screen.h"
#include "ui/screens/ui_outfit_menu.h"
#include "ui/screens/ui_outfit_screen.h"

namespace tf {
namespace {

const char* const kBanner = "banner";

// The result can be null when no such service is found, so both callers test it before use.
ChannelSdk* Channel() {
    return Application::Get().FindService<ChannelSdk>();
}

// Takes a pointer to a member, from which the compiler works out T, so each getter is one line.
// Null can mean either that there is no connector or that the field is empty; callers cannot tell
// the two apart and must test the result.
template <class T>
T* Field(Ref<T> UIConnector::*field) {
    Ref<UIConnector> registry = UIConnector::instance();
    return registry ? ((*registry).*field).get() : nullptr;
}

}  // namespace

// None of these fields is marked Required. A new screen needs a member in the class, a line here
// and, if other code is to reach it, a getter.
void UIConnector::Describe(Type<UIConnector>& type) {
    type.Field("uiMainMenu", &UIConnector::uiMainMenu);
    type.Field("uiGameMenu", &UIConnector::uiGameMenu);
    type.Field("uiDeathScreen", &UIConnector::uiDeathScreen);
    type.Field("uiEndNode", &UIConnector::uiEndNode);
    type.Field("uiTransition", &UIConnector::uiTransition);
    type.Field("uiProposalScreen", &UIConnector::uiProposalScreen);
    type.Field("uiBossHPBar", &UIConnector::uiBossHPBar);
    type.Field("uiBossRewardScreen", &UIConnector::uiBossRewardScreen);
    type.Field("uiTutorialEndScreen", &UIConnector::uiTutorialEndScreen);
    type.Field("uiBossKillScreen", &UIConnector::uiBossKillScreen);
    type.Field("outfitScreenMenu", &UIConnector::outfitScreenMenu);
    type.Field("outfitScreen", &UIConnector::outfitScreen);
    type.Field("bossFightLabel", &UIConnector::bossFightLabel);
    type.Field("rateUs", &UIConnector::rateUs);
    type.Field("guidFight", &UIConnector::guidFight);
    type.Field("debugUI", &UIConnector::debugUI);
    type.Field("quitScreen", &UIConnector::quitScreen);
    type.Field("btn_Debug", &UIConnector::btn_Debug);
}

UITransition* UIConnector::GetTransition() {
    return Field(&UIConnector::uiTransition);
}

UIGameMenu* UIConnector::GetGameMenu() {
    return Field(&UIConnector::uiGameMenu);
}

UIEndNode* UIConnector::GetEndNode() {
    return Field(&UIConnector::uiEndNode);
}

UIMainMenu2* UIConnector::GetMainMenu() {
    return Field(&UIConnector::uiMainMenu);
}

UIDeathScreen* UIConnector::GetDeathScreen() {
    return Field(&UIConnector::uiDeathScreen);
}

UIRateUsScreen* UIConnector::GetRateUs() {
    return Field(&UIConnector::rateUs);
}

UIBossHPBar* UIConnector::GetBossHPBar() {
    return Field(&UIConnector::uiBossHPBar);
}

UIBossKillScreen* UIConnector::GetTutorScreen() {
    return Field(&UIConnector::uiTutorialEndScreen);
}

UINewBossKillScreen* UIConnector::GetBossKillScreen() {
    return Field(&UIConnector::uiBossKillScreen);
}

UIOutfitScreenMenu* UIConnector::GetOutfitScreenMenu() {
    return Field(&UIConnector::outfitScreenMenu);
}

UIOutfitScreen* UIConnector::GetOutfitScreen() {
    return Field(&UIConnector::outfitScreen);
}

UIBossFightLabel* UIConnector::GetBossFightLabel() {
    return Field(&UIConnector::bossFightLabel);
}

GuidFightScreen* UIConnector::GetGuidFight() {
    return Field(&UIConnector::guidFight);
}

DebugUI* UIConnector::GetDebugUI() {
    return Field(&UIConnector::debugUI);
}

UIProposalScreen* UIConnector::GetProposalScreen() {
    return Field(&UIConnector::uiProposalScreen);
}

// Does not use the Field helper, because this member is a list rather than a single reference.
UIBossRewardScreen* UIConnector::GetBossRewardScreen() {
    Ref<UIConnector> registry = UIConnector::instance();
    if (!registry) return nullptr;
    const auto& screens = registry->uiBossRewardScreen;
    // This check only writes a message and the method carries on. With a meta mode of 3 and two
    // screens it logs and still returns the second; with a meta mode of 1 and one screen it logs
    // nothing and returns null.
    if (static_cast<int>(screens.size()) < RemoteConfigInitter::metaMode())
        DLog::Log({DLog::Level::Normal, registry.get(), {}},
                  "metaMode is wrong! Can't load right ui boss reward screen!");
    return screens.size() > 1 ? screens[1].get() : nullptr;
}

void UIConnector::OnCreate() {
    ChannelSdk* channel = Channel();
    if (channel) channel->SetSucaiPackage(false);
    // The debug panel's own button stays hidden: nothing shows it in the game.
    if (btn_Debug) btn_Debug->object().SetActive(false);
    // Turns Log off for the whole program, not just for this class, so messages sent through it
    // after this point are affected too.
    Log::SetEnabled(false);
    if (channel) channel->OpenAd(kBanner);
}

void UIConnector::OnFrame() {
    // GetKeyDown answers for the frame in which the key goes down, so holding it does not open the
    // dialog again and again.
    if (!Application::Get().input().GetKeyDown(Key::Back)) return;
    ChannelSdk* channel = Channel();
    // The channel's own exit dialog comes first, and the return keeps `quitScreen` from opening on
    // top of it. The panel is used when there is no channel or it does not support exit.
    if (channel && channel->IsSupportExit()) {
        channel->OpenExitGame();
        return;
    }
    if (quitScreen) quitScreen->OpenPanel();
}

void UIController::Describe(Type<UIController>& type) {
    type.Field("flash", &UIController::flash);
    type.Field("currencyNode", &UIController::currencyNode);
    type.Field("joystick", &UIController::joystick);
    type.Field("levelProgressNode", &UIController::levelProgressNode);
}

void UIController::OnCreate() {
    // The connector is taken from this same scene object, not through UIConnector::instance(). If
    // the two components sit on different objects, `_connector` is empty and the transition and
    // boss bar below are left as they are.
    _connector = Ref<UIConnector>(object().Get<UIConnector>());
    if (joystick) joystick->SetActive(true);
    if (currencyNode) currencyNode->object().SetActive(true);
    if (flash) {
        flash->object().SetActive(true);
        // The object is made active but the image component is switched off, so the flash is ready
        // and whoever wants it shown has only to enable the component.
        flash->SetEnabled(false);
    }
    // These parts may be saved inactive in the scene; activating their objects here means their
    // later users need not do it.
    if (_connector && _connector->uiTransition) _connector->uiTransition->object().SetActive(true);
    if (_connector && _connector->uiBossHPBar) _connector->uiBossHPBar->object().SetActive(true);
}

}  // namespace tf
