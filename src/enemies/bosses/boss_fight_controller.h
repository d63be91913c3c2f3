#pragma once

#include "engine/core/object.h"
#include "framework/timers/singleton_mono.h"

namespace tf {

class BossBaseFSM;

/// The boss fight of a boss level: finds the level's boss once and hands it to the rest of the game.
class BossFightController : public SingletonMono<BossFightController> {
public:
    static void Describe(Type<BossFightController>& type);

    /// Finds the boss the first time only.
    void Init();
    /// The level's boss, or none on a level without one.
    BossBaseFSM* GetBoss();

private:
    Ref<BossBaseFSM> boss;
    bool initted = false;
};

}  // namespace tf
