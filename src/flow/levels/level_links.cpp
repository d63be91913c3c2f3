/*
 * Gives the level flow free functions to call in place of the screens themselves. Each screen is
 * looked up at the moment of the call through UIConnector or a singleton instance, and no pointer
 * is kept between calls. A failed lookup ends quietly: the function does nothing, returns false so
 * that the caller takes its own path, or goes on to the step the screen would have led to.
 */
#include "flow/levels/level_links.h"

#include "economy/offers/proposal_manager.h"
#include "economy/offers/ui_proposal_screen.h"
#include "enemies/bosses/boss_fight_controller.h"
#include "engine/scene/scene_object.h"
#include "flow/levels/level_end.h"
#include "ui/hud/ui_connector.h"
#include "ui/screens/boss_overlays.h"
#include "ui/screens/ui_boss_kill_screen.h"
#include "ui/screens/ui_death_screen.h"
#include "ui/screens/ui_main_menu.h"
#include "ui/screens/ui_new_boss_kill_screen.h"
#include "ui/screens/ui_outfit_menu.h"

namespace tf::level_links {

bool RateShown() {
    return UIRateUsScreen::IsRateShown();
}

namespace {

// Without the tutorial's end screen in the scene, its button's step, the finish, follows at once.
void TutorialEndScreen() {
    if (UIBossKillScreen* screen = UIConnector::GetTutorScreen()) {
        screen->AppearTutor();
        return;
    }
    if (Ref<LevelEnd> end = LevelEnd::instance()) end->FinishLevel();
}

}  // namespace

// The prompt comes first only if it was asked for, the scene has one and a LevelEnd exists to own
// the listener; otherwise the end screen is tried directly.
void ShowTutorialEnd(bool askRate) {
    UIRateUsScreen* rate = UIConnector::GetRateUs();
    if (askRate && rate && LevelEnd::instance()) {
        // Set before the popup opens, so that a close cannot come before there is a listener for
        // it.
        rate->SetOnCloseListener(*LevelEnd::instance(), [] { TutorialEndScreen(); });
        rate->ShowRatePopup();
        return;
    }
    TutorialEndScreen();
}

void ShowDeathScreen() {
    if (UIDeathScreen* screen = UIConnector::GetDeathScreen()) screen->Appear();
}

// The result tells whether a title exists, not whether it is visible: ShowTitle(false) also
// returns true after hiding one.
bool ShowTitle(bool show) {
    UIMainMenu2* title = UIConnector::GetMainMenu();
    if (!title) return false;
    title->object().SetActive(show);
    if (show) title->Appear();
    return true;
}

void ShowOutfitsButton() {
    if (Ref<UIMenuOutfitsButton> button = UIMenuOutfitsButton::instance()) button->DisPlay();
}

// Both lookups are checked before anything opens. On false, `onClose` has been neither stored nor
// called, so the caller must do the closing step itself.
bool ShowProposal(bool shop, const std::string& place, const Object& owner, std::function<void()> onClose) {
    Ref<ProposalManager> offers = ProposalManager::instance();
    UIProposalScreen* screen = UIConnector::GetProposalScreen();
    if (!offers || !screen) return false;
    offers->ShowScreen(shop, place);
    // Added after the offer's own handler, so that it runs second.
    screen->OnClose.Add(owner, std::move(onClose));
    return true;
}

void ShowContractScreen() {
    if (UINewBossKillScreen* screen = UIConnector::GetBossKillScreen()) screen->Appear(true);
}

void HideBossBar() {
    if (UIBossHPBar* bar = UIConnector::GetBossHPBar()) bar->object().SetActive(false);
}

// A controller without a boss counts as no boss.
bool SceneHasBoss() {
    Ref<BossFightController> fight = BossFightController::instance();
    return fight && fight->GetBoss();
}

void StartBossFightIntro() {
    if (Ref<BossFightController> fight = BossFightController::instance())
        fight->OnLevelStart();
    else
        HideBossBar();
}

}  // namespace tf::level_links
