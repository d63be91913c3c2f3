#pragma once

#include "engine/core/event.h"
#include "framework/timers/singleton_mono.h"
#include "framework/variables/variable_reference.h"

#include <functional>

namespace tf {

template <class T>
class Type;
class EnemyFSM;

/// Ends a level in each way it can end (exit elevator, boss, shop, death): raises the end
/// events, saves the progress, reports it, shows the screens that follow and loads the next
/// scene behind the wipe. Also carries the two ways back from a death.
class LevelEnd : public SingletonMono<LevelEnd> {
public:
    static void Describe(Type<LevelEnd>& type);

    /// Raised once when play ends (elevator, boss); listeners are never removed.
    void AddGameplayFinishListener(const Object& owner, std::function<void()> gameplayFinishedFunc);
    template <class T>
    void AddGameplayFinishListener(T* owner, void (T::*method)()) {
        gameplayFinishedEvent.Add(owner, method);
    }

    void GameplayEnds();
    void ProceedLevelProgress();
    void EndShop();
    void FinishThroughBossKill();
    void SetBossFinish();
    void NextScreen();
    void FinishLevel();
    void EndLevelAfterTransition();
    void EndLevel();
    /// After a boss: the memory moves to the next position (already saved) and the contract
    /// screen shows the next contract.
    void BossRefill();
    void ContinueLevelOnDeath();
    void RestartContractOnDeath();

    void OnEnemyDeath(EnemyFSM* enemy);
    void OnPlayerDeath();
    void OnElevatorEnter();
    void OnElevatorRise();

    /// True once play has ended; a death after that changes nothing.
    bool gameplayEnded() const { return gameplayEnded_; }

    /// Raised after the gameplay-finished event.
    Event<> OnLevelEnd;
    IntegerReference killsN;
    Event<> gameplayFinishedEvent;
    bool levelIncreased = false;

protected:
    void OnStart() override;

private:
    void OnPlayerRevive();

    bool gameplayEnded_ = false;
    bool awaitingRevive_ = false;     // the agent died with an extra life pending
    bool finishAfterRevive_ = false;  // and the boss fell before it came back
};

}  // namespace tf
