#include "flow/levels/level_end.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "flow/levels/elevators.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/run_state.h"
#include "framework/timers/singleton_timer.h"
#include "sdk/channel/channel_sdk.h"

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

std::string LevelText(const LevelManager& manager) {
    return fmt::format("{}_{}", manager.currentPack + 1, manager.currentLevel + 1);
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

void LevelEnd::OnStart() {
    // LINK: EnemyCollection kill listener, PlayerStatsHandler.EventDeath
    if (Ref<ElevatorEnd> elevator = ElevatorEnd::instance()) {
        elevator->AddGoInsideListener(this, &LevelEnd::OnElevatorEnter);
        elevator->AddRiseListener(*this, [this] { OnElevatorRise(); });
    }
}

void LevelEnd::GameplayEnds() {
    gameplayEnded_ = true;
    gameplayFinishedEvent.Invoke();
    // LINK: controls off, joystick hide, EnemyCollection.CompleteStage
    OnLevelEnd.Invoke();
    ProceedLevelProgress();
}

void LevelEnd::ProceedLevelProgress() {
    LevelManager& manager = *LevelManager::instance();
    if (!manager.IsShop()) {
        // LINK: UIGameMenu.SendGoldAnalyticsEvent
    }
    const int pack = manager.currentPack, level = manager.currentLevel;
    manager.IncrementCurrentLevel();
    manager.currentPack = pack;
    manager.currentLevel = level;
    // LINK: LevelEventWrapper.TrackLevelCompleted(GetLevelN() + 1, killsN)
}

void LevelEnd::EndShop() {
    gameplayEnded_ = true;
    ProceedLevelProgress();
    EndLevelAfterTransition();
}

void LevelEnd::OnElevatorEnter() {
    const LevelManager& manager = *LevelManager::instance();
    if (!manager.IsTutorial()) {
        // LINK: GameConnector.LevelProgressNode ShowProgressBar(true)
    } else if (manager.IsLastLevel()) {
        // LINK: music silent
        SingletonTimer::AddTimer(kTutorialEndScreenDelay,
                                 Callback(*this,
                                          [] {
                                              // LINK: rate / tutorial-end screen
                                          }),
                                 false, 0, this);
    }
    GameplayEnds();
}

void LevelEnd::OnElevatorRise() {
    // LINK: DisableShadows
    const LevelManager& manager = *LevelManager::instance();
    if (manager.IsTutorial() && manager.IsLastLevel()) return;
    SingletonTimer::AddTimer(kFinishAfterRise, Callback(this, &LevelEnd::FinishLevel), false, 0, this);
}

void LevelEnd::OnEnemyDeath(EnemyFSM* enemy) {
    (void)enemy;
    // LINK: boss check -> timer FinishThroughBossKill
    (void)kBossFinishDelay;
}

void LevelEnd::FinishThroughBossKill() {
    // LINK: only while the agent's character is enabled
    if (gameplayEnded_) return;
    GameplayEnds();
    SetBossFinish();
}

void LevelEnd::SetBossFinish() {
    // LINK: music, boss bar, tutorial screen, outfits
    NextScreen();
}

void LevelEnd::NextScreen() {
    // LINK: UIBossRewardScreen.Appear
}

void LevelEnd::BossRefill() {
    levelIncreased = true;
    LevelManager::instance()->LoadSavedData();
    // LINK: UINewBossKillScreen.Appear(true)
}

void LevelEnd::FinishLevel() {
    // LINK: camera off
    Time::SetTimeScale(1);
    EndLevelAfterTransition();
}

void LevelEnd::EndLevelAfterTransition() {
    // LINK: UITransition.In with onInEnd; interstitial after
    EndLevel();
}

void LevelEnd::EndLevel() {
    LevelManager& manager = *LevelManager::instance();
    Log::Error("EndLevel = {}_{} LoadNextLevel === ", manager.currentPack + 1, manager.currentLevel + 1);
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
    // LINK: WillRevive -> ChunksManager.Failed and return
    // LINK: music silent, chunks failed, TrackLevelFailed
    Prefs().SetInt("kRunner", 1);
    // LINK: joystick hide, gold analytics, ResetState
    manager.SaveResettedData();
    // LINK: camera target root bone, boss bar hide, death screen, camera off later
    (void)kCameraOffAfterDeath;
}

void LevelEnd::ContinueLevelOnDeath() {
    Prefs().SetInt("kRunner", 0);
    LevelManager& manager = *LevelManager::instance();
    manager.SaveData();
    manager.LoadLevel();
    // LINK: ResetState
}

void LevelEnd::RestartContractOnDeath() {
    // LINK: TessAdsManager.TryShowInterstitial("ad_interstitial_death", ...)
    Prefs().SetInt("kRunner", 0);
    LevelManager::instance()->ReloadPack();
    // LINK: ResetState
    ClearRunInventory();
}

}  // namespace tf
