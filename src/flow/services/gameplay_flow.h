#pragma once

#include "engine/core/object.h"
#include "framework/timers/singleton_mono.h"
#include "framework/variables/variable_reference.h"

namespace tf {

class EnemyFSM;
class ShakeTransformEventData;

/// The pace and feel of a level: its time scale, slow motion before the last kill, kill combos,
/// and the shakes and vibrations on kills, hits and death.
class GameplayFlow : public SingletonMono<GameplayFlow> {
public:
    static void Describe(Type<GameplayFlow>& type);

    static constexpr float killComboCollectionPhaseTime = 0.6f;  // s
    static constexpr float killComboAdditionalPhaseTime = 0.4f;  // s
    static constexpr float timeScaleDefault = 1.1f;
    static constexpr float timeScaleSlowmo = 0.5f;
    static constexpr float timeScaleSlowmoEntry = 0.6f;
    static constexpr int targetFrameRate = 60;

    /// Starts the slow motion: time scale 0.6 and the camera drawn in; the scale then sinks toward
    /// 0.5 and comes back to 1.1.
    void GoSlowMo();
    /// One kill of a combo.
    void KillComboRefresh();
    /// Each frame, independent of the frame time.
    void SlowmoUpdate(float deltaTime);
    /// Each frame, with the frame's scaled time.
    void KillComboUpdate(float deltaTime);

    void ShakeKill();
    void ShakeKillWeak();
    void ShakeDeath();

    void OnPreHit(EnemyFSM& target);
    void OnEnemyDamage(EnemyFSM& enemy);
    void OnEnemyKill(EnemyFSM& enemy);
    void OnPlayerDamage(bool direct);
    void OnPlayerDeath();

    bool slowmoEnter() const { return slowmoEnter_; }
    bool phaseTwo() const { return phaseTwo_; }
    int killComboN() const { return killComboN_; }
    bool killComboStarted() const { return killComboStarted_; }

    IntegerReference killsN;
    Ref<ShakeTransformEventData> shakeDeath;
    Ref<ShakeTransformEventData> shakeKill;
    Ref<ShakeTransformEventData> shakeKillWeak;
    bool noPhaseTwo = false;  // hold the slow-motion floor instead of coming back

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    bool slowmoEnter_ = false;
    bool phaseTwo_ = false;
    bool killComboStarted_ = false;
    bool killComboCollectionPhase_ = false;
    float killComboTimer_ = 0;  // s, game time
    int killComboN_ = 0;
};

}  // namespace tf
