#include "flow/levels/level_start.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/search.h"
#include "flow/levels/elevators.h"
#include "flow/levels/level_end.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/run_state.h"
#include "framework/timers/singleton_timer.h"
#include "sdk/channel/channel_sdk.h"

#include <fmt/format.h>

namespace tf {
namespace {

constexpr float kLevelStartReportDelay = 0.1f;  // seconds after the start
constexpr float kShopOfferDelay = 2.8f;         // seconds before a shop's offer opens
constexpr float kShopEndDelay = 2.2f;           // seconds before a shop without an offer ends

PrefStore& Prefs() {
    return Application::Get().prefs();
}

std::string LevelText(const LevelManager& manager) {
    return fmt::format("{}_{}", manager.currentPack + 1, manager.currentLevel + 1);
}

}  // namespace

void LevelStart::Describe(Type<LevelStart>& type) {
    type.Action("StartGame", &LevelStart::StartGame);
}

void LevelStart::AddGameplayStartListener(const Object& owner, std::function<void()> gameStartFunc) {
    eventGameStart.Add(owner, std::move(gameStartFunc));
}

void LevelStart::OnStart() {
    PublisherStep();
    InitGame();
    InitUI();
    // LINK: BossFightController::OnLevelStart()
}

void LevelStart::PublisherStep() {
    // LINK: rate shown -> TessWrapper banner + ShowInterstitial("ad_interstitial_endlevel")
    SingletonTimer::AddTimer(kLevelStartReportDelay,
                             Callback(*this,
                                      [] {
                                          // LINK:
                                          // LevelEventWrapper::TrackLevelStarted(LevelManager::instance()->GetLevelN()
                                          // + 1)
                                      }),
                             false, 0, this);
}

void LevelStart::InitGame() {
    if (Prefs().GetInt("kRunner", 0) == 1) {
        // LINK: PlayerStatsHandler.ResetState()
        ClearRunInventory();
        Prefs().SetInt("kRunner", 0);
    }
    // LINK: PlayerInventory.Load(), UpdateWeapons(!HasButton), UITransition.onOutEnd, disable agent
}

void LevelStart::InitUI() {
    // LINK: joystick, haptics, outfits button
    const LevelManager& manager = *LevelManager::instance();
    const bool proposalUnique = Prefs().GetInt("G_ProposalLvl", -1) < manager.currentLevel;
    if (manager.currentLevel == 0 && proposalUnique && !manager.IsTutorial()) {
        // LINK: title overlay on, UIMainMenu2::Appear()
    } else {
        // LINK: title overlay off
        StartGame();
    }
    // LINK: progress row
}

void LevelStart::OnTransitionOpened() {
    // LINK: music
}

void LevelStart::StartGame() {
    // LINK: weapon auto reload
    LevelManager& manager = *LevelManager::instance();
    const bool shop = manager.IsShop();
    const int shopNumber = manager.CurrentShopNumber();
    const bool proposalUnique = Prefs().GetInt("G_ProposalLvl", -1) < manager.currentLevel;
    const bool offerDue = proposalUnique && (shop || (manager.currentLevel == 0 && manager.currentPack > 0));
    if (!shop && !offerDue) {
        StartGameplay();
    } else if (!shop) {
        SetProposalGameplay(0.8f, 1.5f);
        ShowProposalScreen(false, "start_proposal");
    } else if (offerDue) {
        // LINK: joystick blockInput
        SetProposalGameplay(0.7f, 2.0f);
        const std::string place = fmt::format("weapon_room{}", shopNumber);
        SingletonTimer::AddTimer(kShopOfferDelay, Callback(*this, [this, place] { ShowProposalScreen(true, place); }),
                                 false, 0, this);
    } else {
        SingletonTimer::AddTimer(kShopEndDelay,
                                 Callback(*this,
                                          [] {
                                              // LINK: CameraController2.StartGame()
                                              LevelEnd::instance()->EndShop();
                                          }),
                                 false, 0, this);
    }
}

void LevelStart::StartGameplay() {
    const LevelManager& manager = *LevelManager::instance();
    if (auto* channel = Application::Get().FindService<ChannelSdk>()) channel->StartLevel(LevelText(manager));
    gameStarted = true;
    eventGameStart.Invoke();
    if (!Search::FindObjectOfType<ElevatorStart>()) {
        // LINK: enable agent, stick active, autoAppear
    }
    // LINK: camera, music, game menu
}

void LevelStart::SetProposalGameplay(float camSpeed, float startCamDist) {
    (void)camSpeed, (void)startCamDist;
    // LINK: CameraController2
}

void LevelStart::ShowProposalScreen(bool shop, std::string place) {
    (void)shop, (void)place;
    // LINK: ProposalManager
}

void LevelStart::CloseProposalScreen() {
    // LINK: SaveHealthArmor
    if (!LevelManager::instance()->IsShop()) {
        StartGameplay();
    } else {
        // LINK: camera StartGame
        LevelEnd::instance()->EndShop();
    }
}

void LevelProgressNodeHandler::Describe(Type<LevelProgressNodeHandler>& type) {
    (void)type;
    // LINK: levelProgressNode field
}

void LevelProgressNodeHandler::ShowProgressBar(bool finished) {
    (void)finished;
}

void LevelProgressNodeHandler::HideProgressBar() {}

void LevelProgressNodeHandler::SetNodeActive(bool active) {
    (void)active;
}

}  // namespace tf
