#pragma once

#include "enemies/fsm/enemy_fsm.h"

#include <glm/glm.hpp>

namespace tf {

class BossPhasesModFSM;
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

    const Ref<BossPhasesModFSM>& GetPhases() const { return _phases; }

    bool bossLook = false;  // while set the boss only turns to face the agent (set by the intro)

protected:
    /// Finds the phase module and hooks the boss's reaction to hits onto both hit events.
    void StartPhases();
    /// A hit that leaves the boss alive sends it into its phase; every hit, the killing one too,
    /// moves the health bar.
    virtual void OnBossHit(glm::vec3 hitImpulse);
    /// Turns the boss on the spot to face the agent.
    void FacePlayer();

    Ref<BossPhasesModFSM> _phases;
    bool active = false;  // the fight has started
};

}  // namespace tf
