#pragma once

#include "enemies/fsm/master_fsm.h"

#include <glm/glm.hpp>

#include <typeindex>

namespace tf {

class Damageable2;
class EnemyRagdoll;
class MovementModFSM;
class ShootingBaseFSM;
class WanderingModFSM;
template <class T>
class Type;

/// The master state machine of an enemy: finds the enemy's modules when it starts, begins in the
/// movement module, runs `Cycle` every frame while alive, and tells the enemy registry of every
/// hit and of the death.
class EnemyFSM : public MasterFSM {
public:
    static void Describe(Type<EnemyFSM>& type);

    const Ref<MovementModFSM>& GetMovement() const { return _move; }
    const Ref<WanderingModFSM>& GetWandering() const { return _wandering; }
    const Ref<ShootingBaseFSM>& GetShooting() const { return _shooting; }
    const Ref<Damageable2>& GetDamageable() const { return _damageable; }
    const Ref<EnemyRagdoll>& GetRagdoll() const { return ragdoll; }
    /// The class of the current module; `void` when there is none.
    std::type_index CurrentModType() const;

    /// One frame of the machine's switching rule.
    virtual void Cycle(float delta) = 0;
    /// The level alarm at `noisePos`: a guard that is not shooting goes to look; `retranslate` is
    /// not passed on.
    virtual void Alert(glm::vec3 noisePos, bool retranslate);

    // Found on the same object when the machine starts (the first of each kind).
    Ref<MovementModFSM> _move;
    Ref<WanderingModFSM> _wandering;
    Ref<ShootingBaseFSM> _shooting;
    Ref<Damageable2> _damageable;
    Ref<EnemyRagdoll> ragdoll;

protected:
    /// Finds the modules, makes the movement current and relays hits and death to the registry.
    void OnStart() override;
    void OnFrame() override;

private:
    void FindSenses();
};

}  // namespace tf
