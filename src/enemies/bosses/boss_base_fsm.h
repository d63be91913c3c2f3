#pragma once

#include "enemies/fsm/enemy_fsm.h"

namespace tf {

template <class T>
class Type;

/// The common base of the boss machines, which the fight intro, the level end and the player's
/// targeting look for.
class BossBaseFSM : public EnemyFSM {
public:
    static void Describe(Type<BossBaseFSM>& type);

    bool Active() const { return active; }
    void LookAtPlayer(bool look) { bossLook = look; }
    void SetVisionCone(bool) {}
    /// The fight intro calls it once, when the camera is back on the agent.
    virtual void StartFight() {}

    bool bossLook = false;  // while set the boss only turns to face the agent (set by the intro)

protected:
    bool active = false;  // the fight has started
};

}  // namespace tf
