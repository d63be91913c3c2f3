#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/timers/singleton_mono.h"

namespace tf {

class BossBaseFSM;
template <class T>
class Type;

/// The boss fight of a boss level: finds the level's boss once, hands it to the rest of the game,
/// and stages the fight's opening: the agent frozen, the camera flying to the boss and back, the
/// boss's name, and then the fight.
class BossFightController : public SingletonMono<BossFightController> {
public:
    static void Describe(Type<BossFightController>& type);

    /// The camera's distance behind a boss it looks at, units.
    static constexpr float kBossViewDistance = 7;
    /// The camera's pitch on the boss, degrees.
    static constexpr float kBossViewPitch = 40;
    /// Seconds of each camera flight.
    static constexpr float kFlightTime = 1.3f;

    /// Finds the boss the first time only.
    void Init();
    /// The level's boss, or none on a level without one.
    BossBaseFSM* GetBoss();
    /// The level start's call: hides the boss bar on a level without a boss, else opens the fight.
    void OnLevelStart();
    void StartBossFight();

private:
    Routine StartFightSequence();

    Ref<BossBaseFSM> boss;
    bool initted = false;
};

}  // namespace tf
