#include "enemies/fsm/enemy_fsm.h"

#include "enemies/damage/damageable2.h"
#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/module_fsm.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace tf {

void EnemyFSM::Describe(Type<EnemyFSM>& type) {
    type.Base<MasterFSM>();
}

std::type_index EnemyFSM::CurrentModType() const {
    ModuleFSM* module = Current();
    return module ? std::type_index(typeid(*module)) : std::type_index(typeid(void));
}

void EnemyFSM::OnStart() {
    _move = Get<MovementModFSM>();
    FindSenses();
    _damageable = Get<Damageable2>();
    ragdoll = Get<EnemyRagdoll>();
    SwitchCurrent(_move.get());
    if (Damageable2* damageable = _damageable.get()) {
        damageable->EventDamage.Add(*this,
                                    [this](float, glm::vec3) { EnemyCollection::instance()->RaiseDamageEvent(*this); });
        damageable->EventDeath.Add(*this,
                                   [this](float, glm::vec3) { EnemyCollection::instance()->RaiseKillEvent(*this); });
    }
}

void EnemyFSM::FindSenses() {
    // The hearing and shooting modules arrive with the perception code.
}

void EnemyFSM::OnFrame() {
    Cycle(Time::deltaTime());
}

}  // namespace tf
