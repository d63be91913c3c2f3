/*
 * Takes a loaded scene from its first moment to play. OnStart restores the run, sets up the
 * overlays and either waits on the title or calls StartGame, which picks one of four ways: play at
 * once, an offer and then play, a shop offer, or a shop that ends after a delay. The first two
 * meet in StartGameplay, which raises eventGameStart; the shop ways go to LevelEnd::EndShop and
 * never raise it. A LevelManager must exist by InitUI, since its instance is used there without a
 * check.
 */
#include "flow/levels/level_start.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/ui/image.h"
#include "flow/levels/elevators.h"
#include "flow/levels/level_end.h"
#include "flow/levels/level_links.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/run_state.h"
#include "flow/services/audio_manager.h"
#include "flow/services/music_player.h"
#include "flow/services/remote_config_initter.h"
#include "flow/services/singleton_haptic.h"
#include "flow/services/tess_wrapper.h"
#include "framework/timers/singleton_timer.h"
#include "player/character/camera_controller.h"
#include "player/character/character.h"
#include "player/character/character_customization.h"
#include "player/character/floating_joystick.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "sdk/channel/channel_sdk.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_game_menu.h"
#include "ui/hud/ui_transition.h"
#include "ui/screens/ui_level_progress_node.h"

#include <fmt/format.h>

namespace tf {
namespace {

constexpr float kLevelStartReportDelay = 0.1f;  // seconds after the start
constexpr float kShopOfferDelay = 2.8f;         // seconds before a shop's offer opens
constexpr float kShopEndDelay = 2.2f;           // seconds before a shop without an offer ends

PrefStore& Prefs() {
    return Application::Get().prefs();
}

// Both numbers count from 1: pack 0, level 2 gives "1_3".
std::string LevelText(const LevelManager& manager) {
    return fmt::format("{}_{}", manager.currentPack + 1, manager.currentLevel + 1);
}

CameraController2* LevelCamera() {
    return Search::FindObjectOfType<CameraController2>(true);
}

}  // namespace

void LevelStart::Describe(Type<LevelStart>& type) {
    type.Action("StartGame", &LevelStart::StartGame);
    type.Action("CloseProposalScreen", &LevelStart::CloseProposalScreen);
}

void LevelStart::AddGameplayStartListener(const Object& owner, std::function<void()> gameStartFunc) {
    eventGameStart.Add(owner, std::move(gameStartFunc));
}

// InitGame must come before InitUI: it disables the agent, and InitUI may start play at once and
// enable it again. By the time the boss intro runs, eventGameStart may already have been raised.
void LevelStart::OnStart() {
    PublisherStep();
    InitGame();
    InitUI();
    level_links::StartBossFightIntro();
}

// The banner and the interstitial wait until the rate prompt has been shown once.
void LevelStart::PublisherStep() {
    if (level_links::RateShown()) {
        TessWrapper::ShowBanner();
        TessWrapper::ShowInterstitial("ad_interstitial_endlevel");
    }
    // The manager is looked up when the timer fires, and without one nothing is reported.
    SingletonTimer::AddTimer(kLevelStartReportDelay,
                             Callback(*this,
                                      [] {
                                          if (Ref<LevelManager> manager = LevelManager::instance())
                                              LevelEventWrapper::TrackLevelStarted(manager->GetLevelN() + 1);
                                      }),
                             false, 0, this);
}

void LevelStart::InitGame() {
    PlayerStatsHandler* stats = GameConnector::PlayerStats();
    // Must come before LoadRunInventory, or the lost run's inventory would be loaded. Setting the
    // key back to 0 keeps the next level from wiping the run again.
    if (Prefs().GetInt("kRunner", 0) == 1) {
        // The last run was lost and not continued: it starts afresh.
        if (stats) stats->ResetState();
        ClearRunInventory();
        Prefs().SetInt("kRunner", 0);
    }
    LoadRunInventory();
    if (CharacterCustomization* customization = GameConnector::PlayerCustomization())
        customization->UpdateWeapons(!RemoteConfigInitter::HasButton());
    if (UITransition* transition = UIConnector::GetTransition())
        transition->onOutEnd.Add(*this, [this] { OnTransitionOpened(); });
    // The agent stays disabled through the title or an offer; StartGameplay enables it where the
    // scene has no ElevatorStart.
    if (Character* agent = GameConnector::Player()) agent->SetEnabled(false);
}

void LevelStart::InitUI() {
    FloatingJoystick* stick = Search::FindObjectOfType<FloatingJoystick>(true);
    if (!stick) stick = FloatingJoystick::instance().get();
    joystick = Ref<FloatingJoystick>(stick);
    if (joystick) joystick->autoAppear = false;
    // A key that was never saved reads as 0, so haptics are on by default; only the value 1 turns
    // them off.
    SingletonHaptic::hasHaptic() = Prefs().GetInt("kVibroMuted", 0) != 1;
    level_links::ShowOutfitsButton();
    const LevelManager& manager = *LevelManager::instance();
    // ShowTitle(true) stands last because it displays the title as a side effect, so it is reached
    // only once the other conditions hold. When the scene has no title it returns false, and play
    // starts through the else branch.
    if (manager.currentLevel == 0 && IsProposalUnique() && !manager.IsTutorial() && level_links::ShowTitle(true)) {
        // The title overlay's tap calls StartGame.
    } else {
        level_links::ShowTitle(false);
        StartGame();
    }
    // The row stays hidden in the tutorial and in a boss scene; elsewhere it shows the position as
    // not yet finished.
    if (LevelProgressNodeHandler* row = GameConnector::LevelProgressNode()) {
        if (manager.IsTutorial() || level_links::SceneHasBoss())
            row->SetNodeActive(false);
        else
            row->ShowProgressBar(false);
    }
}

// The music starts when the wipe opens, but is silenced if play is still waiting on the title or
// an offer; StartGameplay later brings it back with GoNormal. If play began during OnStart, it is
// left as it is.
void LevelStart::OnTransitionOpened() {
    Ref<MusicPlayer> music = MusicPlayer::instance();
    if (!music) return;
    music->PlayTheMusicOnce();
    if (!gameStarted) music->GoSilent();
}

void LevelStart::StartGame() {
    if (RemoteConfigInitter::WeaponAutoReload()) RefillSecondaryAmmo();
    LevelManager& manager = *LevelManager::instance();
    const bool shop = manager.IsShop();
    const int shopNumber = manager.CurrentShopNumber();
    // An offer is due in a shop, or on the first level of a pack after pack 0. Pack 2 level 0 has
    // one, pack 2 level 1 only if it is a shop, and pack 0 level 0 none unless it is a shop.
    const bool offerDue = IsProposalUnique() && (shop || (manager.currentLevel == 0 && manager.currentPack > 0));
    if (!shop && !offerDue) {
        StartGameplay();
    } else if (!shop) {
        SetProposalGameplay(0.8f, 1.5f);
        ShowProposalScreen(false, "start_proposal");
    } else if (offerDue) {
        // Input is blocked at once because the offer opens only after the delay, and the stick is
        // not hidden until then.
        if (joystick) joystick->blockInput = true;
        SetProposalGameplay(0.7f, 2.0f);
        // The shop number counts from 0, so a pack's first shop asks for "weapon_room0". The
        // callback captures the text by value, as this local is gone when the timer fires.
        const std::string place = fmt::format("weapon_room{}", shopNumber);
        SingletonTimer::AddTimer(kShopOfferDelay, Callback(*this, [this, place] { ShowProposalScreen(true, place); }),
                                 false, 0, this);
    } else {
        // A shop with no offer due still starts the camera and then ends through LevelEnd, the
        // same two steps that close a shop's offer.
        SingletonTimer::AddTimer(kShopEndDelay,
                                 Callback(*this,
                                          [] {
                                              if (CameraController2* camera = LevelCamera()) camera->StartGame();
                                              LevelEnd::instance()->EndShop();
                                          }),
                                 false, 0, this);
    }
}

void LevelStart::StartGameplay() {
    const LevelManager& manager = *LevelManager::instance();
    if (auto* channel = Application::Get().FindService<ChannelSdk>()) channel->StartLevel(LevelText(manager));
    // Set before the event, so a listener that reads the flag already finds play started.
    gameStarted = true;
    eventGameStart.Invoke();
    // With an ElevatorStart in the scene, the agent and the stick are left as they are here.
    if (!Search::FindObjectOfType<ElevatorStart>()) {
        if (Character* agent = GameConnector::Player()) agent->SetEnabled(true);
        if (joystick) {
            joystick->object().SetActive(true);
            joystick->autoAppear = true;
        }
    }
    // In a boss scene the camera is not started from here.
    if (!level_links::SceneHasBoss())
        if (CameraController2* camera = LevelCamera()) camera->StartGame();
    if (Ref<MusicPlayer> music = MusicPlayer::instance()) music->GoNormal();
    if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->Appear();
}

// Puts the camera in its offer placement with the given speed and distance: 0.8 and 1.5 before a
// pack's first level, 0.7 and 2.0 in a shop.
void LevelStart::SetProposalGameplay(float camSpeed, float startCamDist) {
    CameraController2* camera = LevelCamera();
    if (!camera) return;
    camera->proposalPlacement = true;
    camera->camSpeed = camSpeed;
    camera->ChangeCamDistance(startCamDist);
}

// Hides the stick and the game menu behind the offer. When the offer leads to play, StartGameplay
// calls the menu's Appear again, and activates the stick where there is no ElevatorStart.
void LevelStart::ShowProposalScreen(bool shop, std::string place) {
    if (joystick) joystick->object().SetActive(false);
    if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->object().SetActive(false);
    // Without an offer screen in the game the offer is closed as soon as it would open.
    if (!level_links::ShowProposal(shop, place, *this, [this] { CloseProposalScreen(); })) CloseProposalScreen();
}

// Reached from the offer's close event, or directly when no offer could open. Health and armor are
// saved first, before the way splits into play or the end of the shop, so both keep them.
void LevelStart::CloseProposalScreen() {
    if (PlayerStatsHandler* stats = GameConnector::PlayerStats()) stats->SaveHealthArmor();
    if (!LevelManager::instance()->IsShop()) {
        StartGameplay();
    } else {
        if (CameraController2* camera = LevelCamera()) camera->StartGame();
        LevelEnd::instance()->EndShop();
    }
}

void LevelProgressNodeHandler::Describe(Type<LevelProgressNodeHandler>& type) {
    type.Field("levelProgressNode", &LevelProgressNodeHandler::levelProgressNode);
}

// The sound plays only for a finished level and needs an agent, because it is placed at the
// agent's position. Without a node the method returns before both the sound and the build.
void LevelProgressNodeHandler::ShowProgressBar(bool finished) {
    if (!levelProgressNode) return;
    levelProgressNode->object().SetActive(true);
    levelProgressNode->Fade(true, finished);
    if (finished)
        if (Character* agent = GameConnector::Player())
            AudioManager::PlayAtPosition(AudioPack::AudioPlace::UI_Popup_Apear, agent->transform().position(), false);
    const LevelManager& manager = *LevelManager::instance();
    levelProgressNode->Build(manager.GetPack(), manager.currentPack, manager.currentLevel, true, false, finished);
}

// Fades the row out but leaves its object active; SetNodeActive(false) switches it off without a
// fade.
void LevelProgressNodeHandler::HideProgressBar() {
    if (levelProgressNode) levelProgressNode->Fade(false, false);
}

void LevelProgressNodeHandler::SetNodeActive(bool active) {
    if (levelProgressNode) levelProgressNode->object().SetActive(active);
}

}  // namespace tf
