#include "enemies/fsm/enemy_fsm.h"

#include "enemies/damage/damageable2.h"
#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/module_fsm.h"
#include "enemies/perception/shooting_base_fsm.h"
#include "enemies/perception/wandering_mod_fsm.h"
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

namespace {

/// The first module of kind T on the object that is enabled, else the first of that kind: content
/// can switch off a template's module and add another of the same kind in its place.
template <class T>
T* FirstModule(const SceneObject& object) {
    std::vector<T*> all = object.GetAll<T>();
    for (T* module : all)
        if (module->enabled()) return module;
    return all.empty() ? nullptr : all.front();
}

}  // namespace

void EnemyFSM::OnStart() {
    _move = FirstModule<MovementModFSM>(object());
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
    _wandering = FirstModule<WanderingModFSM>(object());
    _shooting = FirstModule<ShootingBaseFSM>(object());
}

void EnemyFSM::Alert(glm::vec3 noisePos, bool) {
    ModuleFSM* current = Current();
    if (current && current == _shooting.get()) return;  // it sees the agent and keeps shooting
    WanderingModFSM* wandering = _wandering.get();
    if (!wandering) return;
    if (current != wandering) SwitchCurrent(wandering);
    wandering->Alert(noisePos, false);
}

void EnemyFSM::OnFrame() {
    Cycle(Time::deltaTime());
}

}  // namespace tf
