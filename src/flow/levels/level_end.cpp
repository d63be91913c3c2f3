/*
 * Decides how a level ends and leads on to the next one. Entering the exit elevator, a boss's
 * death or leaving the shop marks play as over and advances the saved progress; the level itself
 * is loaded later, behind the transition. A death either waits for a revive or resets the run and
 * shows the death screen. Timers and events arrive in varying order, so `gameplayEnded_`,
 * `awaitingRevive_` and `finishAfterRevive_` decide which of them still count.
 */
#include "flow/levels/level_end.h"

#include "economy/rewards/ui_boss_reward_screen.h"
#include "enemies/bosses/boss_base_fsm.h"
#include "enemies/fsm/enemy_collection.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "flow/levels/elevators.h"
#include "flow/levels/level_links.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/level_start.h"
#include "flow/levels/run_state.h"
#include "flow/services/audio_manager.h"
#include "flow/services/chunks_manager.h"
#include "flow/services/music_player.h"
#include "flow/services/tess_wrapper.h"
#include "framework/timers/singleton_timer.h"
#include "player/character/camera_controller.h"
#include "player/character/character.h"
#include "player/character/character_customization.h"
#include "player/character/floating_joystick.h"
#include "player/character/game_connector.h"
#include "player/character/outfits.h"
#include "player/character/player_controls.h"
#include "player/character/player_stats_handler.h"
#include "sdk/channel/channel_sdk.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_game_menu.h"
#include "ui/hud/ui_transition.h"
#include "ui/screens/ui_outfit_screen.h"

#include <fmt/format.h>

namespace tf {
namespace {

constexpr float kTutorialEndScreenDelay = 1.0f;  // seconds after the last tutorial elevator is entered
constexpr float kFinishAfterRise = 1.0f;         // seconds after the exit elevator starts to rise
constexpr float kBossFinishDelay = 1.5f;         // seconds after the boss dies
constexpr float kCameraOffAfterDeath = 1.2f;     // seconds after a final death

PrefStore& Prefs() {
    return Application::Get().prefs();
}

ChannelSdk* Channel() {
    return Application::Get().FindService<ChannelSdk>();
}

// Pack and level are counted from 0 in memory and from 1 in the text: pack 0, level 2 gives "1_3".
std::string LevelText(const LevelManager& manager) {
    return fmt::format("{}_{}", manager.currentPack + 1, manager.currentLevel + 1);
}

void HideStick() {
    if (Ref<FloatingJoystick> stick = FloatingJoystick::instance()) stick->Appear(false);
}

void MusicSilent() {
    if (Ref<MusicPlayer> music = MusicPlayer::instance()) music->GoSilent();
}

}  // namespace

void LevelEnd::Describe(Type<LevelEnd>& type) {
    type.Field("killsN", &LevelEnd::killsN);
    type.Action("FinishLevel", &LevelEnd::FinishLevel);
    type.Action("BossRefill", &LevelEnd::BossRefill);
    type.Action("ContinueLevelOnDeath", &LevelEnd::ContinueLevelOnDeath);
    type.Action("RestartContractOnDeath", &LevelEnd::RestartContractOnDeath);
    type.Action("NextScreen", &LevelEnd::NextScreen);
}

void LevelEnd::AddGameplayFinishListener(const Object& owner, std::function<void()> gameplayFinishedFunc) {
    gameplayFinishedEvent.Add(owner, std::move(gameplayFinishedFunc));
}

// Sources that are absent at this moment are passed over and not looked for again, so they must
// exist before this component starts.
void LevelEnd::OnStart() {
    if (Ref<EnemyCollection> enemies = EnemyCollection::instance())
        enemies->AddKillListener(*this, [this](EnemyFSM& enemy) { OnEnemyDeath(&enemy); });
    if (PlayerStatsHandler* stats = GameConnector::PlayerStats()) {
        stats->EventDeath.Add(this, &LevelEnd::OnPlayerDeath);
        stats->EventRevive.Add(this, &LevelEnd::OnPlayerRevive);
    }
    if (Ref<ElevatorEnd> elevator = ElevatorEnd::instance()) {
        elevator->AddGoInsideListener(this, &LevelEnd::OnElevatorEnter);
        elevator->AddRiseListener(*this, [this] { OnElevatorRise(); });
    }
}

void LevelEnd::GameplayEnds() {
    // Set before the listeners run, so that a death raised by one of them, or at any later time,
    // is ignored by OnPlayerDeath.
    gameplayEnded_ = true;
    gameplayFinishedEvent.Invoke();
    if (PlayerControls2* controls = GameConnector::PlayerControls()) controls->SetEnabled(false);
    HideStick();
    if (Ref<EnemyCollection> enemies = EnemyCollection::instance()) enemies->CompleteStage();
    OnLevelEnd.Invoke();
    ProceedLevelProgress();
}

void LevelEnd::ProceedLevelProgress() {
    LevelManager& manager = *LevelManager::instance();
    if (!manager.IsShop())
        if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->SendGoldAnalyticsEvent();
    // The saved position moves on at once; the memory keeps this level for its own reports.
    const int pack = manager.currentPack, level = manager.currentLevel;
    // The call moves the pair in memory as well, which is why both values are put back right after
    // it. EndLevel can then still name the level just played and ask for the one after it.
    manager.IncrementCurrentLevel();
    manager.currentPack = pack;
    manager.currentLevel = level;
    LevelEventWrapper::TrackLevelCompleted(manager.GetLevelN() + 1, killsN.Value());
}

// Takes a shorter way than GameplayEnds: the finish events are not raised, the enemies' stage is
// not completed, and controls, camera and time scale are left as they are.
void LevelEnd::EndShop() {
    gameplayEnded_ = true;
    ProceedLevelProgress();
    EndLevelAfterTransition();
}

void LevelEnd::OnElevatorEnter() {
    const LevelManager& manager = *LevelManager::instance();
    if (!manager.IsTutorial()) {
        if (LevelProgressNodeHandler* row = GameConnector::LevelProgressNode()) row->ShowProgressBar(true);
    } else if (manager.IsLastLevel()) {
        MusicSilent();
        // RateShown is asked inside the callback, so the answer is the one that holds when the
        // delay is over, not when the agent steps in.
        SingletonTimer::AddTimer(kTutorialEndScreenDelay,
                                 Callback(*this, [] { level_links::ShowTutorialEnd(!level_links::RateShown()); }),
                                 false, 0, this);
    }
    // Reached in each of the cases above, so progress is saved on entering, before the lift has
    // begun to rise.
    GameplayEnds();
}

void LevelEnd::OnElevatorRise() {
    if (CharacterCustomization* customization = GameConnector::PlayerCustomization()) customization->DisableShadows();
    const LevelManager& manager = *LevelManager::instance();
    // The tutorial's last floor ends through its own screen.
    if (manager.IsTutorial() && manager.IsLastLevel()) return;
    // GameplayEnds has already run by way of OnElevatorEnter; what remains is the camera, the time
    // scale and the change of level.
    SingletonTimer::AddTimer(kFinishAfterRise, Callback(this, &LevelEnd::FinishLevel), false, 0, this);
}

// The cast lets bosses through and drops other enemies as well as null. Several bosses start a
// timer each; the first to end the level sets `gameplayEnded_`, and the later ones return at once.
void LevelEnd::OnEnemyDeath(EnemyFSM* enemy) {
    if (!dynamic_cast<BossBaseFSM*>(enemy)) return;
    SingletonTimer::AddTimer(kBossFinishDelay, Callback(this, &LevelEnd::FinishThroughBossKill), false, 0, this);
}

// Called by the boss timer and again by OnPlayerRevive, so it checks the state afresh each time.
// If the boss falls and the agent dies a second later, the timer at 1.5 seconds finds the revive
// pending and only leaves a note; the revive then calls this method again.
void LevelEnd::FinishThroughBossKill() {
    if (gameplayEnded_) return;
    // A boss that falls while the agent waits for its extra life ends the level once it is back;
    // otherwise the level could never be finished.
    if (awaitingRevive_) {
        finishAfterRevive_ = true;
        return;
    }
    // Only while the agent still plays: not after the agent died for good.
    Character* agent = GameConnector::Player();
    if (!agent || !agent->enabled()) return;
    // Progress is saved before the outfit and reward screens open, so it does not depend on the
    // player getting through them.
    GameplayEnds();
    SetBossFinish();
}

void LevelEnd::SetBossFinish() {
    MusicSilent();
    level_links::HideBossBar();
    if (LevelManager::instance()->IsTutorial()) {
        level_links::ShowTutorialEnd(false);
        return;
    }
    // An outfit that the player can afford now is offered first; its close leads on to the reward.
    Ref<OutfitsManager> outfits = OutfitsManager::instance();
    PlayerSkin* skin = outfits ? outfits->GetSkinBuyProposal() : nullptr;
    UIOutfitScreen* screen = UIConnector::GetOutfitScreen();
    if (!skin || !screen) {
        NextScreen();
        return;
    }
    screen->object().SetActive(true);
    screen->Build(*skin);
    // The captured reference is tested because the screen may be gone by the time the event fires.
    // How the screen was closed makes no difference: the bool is ignored and the reward follows.
    screen->OnClose.Add(*this, [this, shown = Ref<UIOutfitScreen>(screen)](bool) {
        if (shown) shown->object().SetActive(false);
        NextScreen();
    });
}

void LevelEnd::NextScreen() {
    if (UIBossRewardScreen* screen = UIConnector::GetBossRewardScreen()) {
        screen->Appear();
        return;
    }
    // A scene without reward screens goes on as their last button would.
    FinishLevel();
}

void LevelEnd::BossRefill() {
    // Makes EndLevel load the current level instead of the next. LoadSavedData takes over the
    // saved position, which ProceedLevelProgress has already advanced, so going on by one more
    // would skip a level.
    levelIncreased = true;
    LevelManager::instance()->LoadSavedData();
    level_links::ShowContractScreen();
}

void LevelEnd::FinishLevel() {
    if (Ref<CameraController2> camera = CameraController2::instance()) camera->SetEnabled(false);
    // Whatever speed play ended at, the transition and the next level start at normal time.
    Time::SetTimeScale(1);
    EndLevelAfterTransition();
}

// The level changes once the transition has covered the screen, or at once in a scene that has
// none. Each call adds a listener that ends the level, so it should be called once per level.
void LevelEnd::EndLevelAfterTransition() {
    auto afterWipe = [this] {
        EndLevel();
        TessAdsManager::TryShowInterstitial("ad_interstitial_endlevel", level_links::RateShown());
    };
    UITransition* transition = UIConnector::GetTransition();
    if (!transition) {
        afterWipe();
        return;
    }
    // Added before In starts, so the end of the transition cannot be missed.
    transition->onInEnd.Add(*this, afterWipe);
    transition->In();
}

void LevelEnd::EndLevel() {
    LevelManager& manager = *LevelManager::instance();
    Log::Error("EndLevel = {}_{} LoadNextLevel === ", manager.currentPack + 1, manager.currentLevel + 1);
    // Reported before loading, while the manager still holds the level that was played.
    if (ChannelSdk* channel = Channel()) channel->FinishLevel(LevelText(manager), "0");
    if (levelIncreased)
        manager.LoadLevel();
    else
        manager.LoadNextLevel();
}

void LevelEnd::OnPlayerDeath() {
    // Once play has ended (the elevator, the boss, the shop) the run is safe: a late tick of
    // poison or a grenade must not throw the saved progress back to the pack's start.
    if (gameplayEnded_) return;
    LevelManager& manager = *LevelManager::instance();
    if (ChannelSdk* channel = Channel()) channel->FailLevel(LevelText(manager), "0");
    PlayerStatsHandler* stats = GameConnector::PlayerStats();
    Ref<ChunksManager> chunks = ChunksManager::instance();
    if (stats && stats->WillRevive()) {
        // The run is kept for now: nothing is reset or saved, and the rest waits for
        // OnPlayerRevive. The failure has already been reported to the channel by this point.
        awaitingRevive_ = true;
        if (chunks) chunks->Failed();
        return;
    }
    MusicSilent();
    if (chunks) chunks->Failed();
    TessWrapper::TrackLevelFailed(manager.GetLevelN() + 1, killsN.Value());
    // Stays 1 until ContinueLevelOnDeath or RestartContractOnDeath sets it back to 0.
    Prefs().SetInt("kRunner", 1);
    HideStick();
    if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->SendGoldAnalyticsEvent();
    if (stats) stats->ResetState();
    manager.SaveResettedData();
    if (Ref<CameraController2> camera = CameraController2::instance())
        if (stats && stats->rootBone) camera->target = Ref<Transform>(&stats->rootBone->transform());
    level_links::HideBossBar();
    level_links::ShowDeathScreen();
    // The camera follows the agent's root bone until this fires. It is looked up again then, since
    // it may no longer exist.
    SingletonTimer::AddTimer(kCameraOffAfterDeath,
                             Callback(*this,
                                      [] {
                                          if (Ref<CameraController2> camera = CameraController2::instance())
                                              camera->SetEnabled(false);
                                      }),
                             false, 0, this);
}

void LevelEnd::OnPlayerRevive() {
    // Cleared before the call below; otherwise FinishThroughBossKill would take the revive as
    // still pending and postpone the ending once more.
    awaitingRevive_ = false;
    if (!finishAfterRevive_) return;
    finishAfterRevive_ = false;
    FinishThroughBossKill();
}

void LevelEnd::ContinueLevelOnDeath() {
    Prefs().SetInt("kRunner", 0);
    LevelManager& manager = *LevelManager::instance();
    // Writes the save again, because OnPlayerDeath has put reset data there; this has to happen
    // before the level is loaded.
    manager.SaveData();
    manager.LoadLevel();
    if (PlayerStatsHandler* stats = GameConnector::PlayerStats()) stats->ResetState();
}

void LevelEnd::RestartContractOnDeath() {
    // The reset sits entirely in the callback, so the pack, the stats and the run's inventory stay
    // untouched until the ad call reports back.
    TessAdsManager::TryShowInterstitial("ad_interstitial_death", level_links::RateShown(), SdkCallback<>(*this, [] {
                                            Prefs().SetInt("kRunner", 0);
                                            LevelManager::instance()->ReloadPack();
                                            if (PlayerStatsHandler* stats = GameConnector::PlayerStats())
                                                stats->ResetState();
                                            ClearRunInventory();
                                        }));
}

}  // namespace tf
