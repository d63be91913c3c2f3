#include "enemies/fsm/master_fsm.h"

#include "enemies/damage/damageable2.h"
#include "enemies/fsm/module_fsm.h"
#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"

namespace tf {

void MasterFSM::Describe(Type<MasterFSM>& type) {
    (void)type;
}

void MasterFSM::OnEnable() {
    // Runs before anything of the level starts, so the machine is off before any other death subscriber.
    if (auto* damageable = Get<Damageable2>()) {
        damageable->EventDeath.Remove(deathSubscription_);
        deathSubscription_ = damageable->EventDeath.Add(*this, [this](float, glm::vec3) { SetEnabled(false); });
    }
}

ModuleFSM* MasterFSM::Current() const {
    return current.get();
}

void MasterFSM::SwitchCurrent(ModuleFSM* newCurrent) {
    if (ModuleFSM* old = current.get()) {
        old->Interrupt();
        old->SetActive(false);
    }
    current = newCurrent;
    if (newCurrent) newCurrent->SetActive(true);
}

void ModuleFSM::Describe(Type<ModuleFSM>& type) {
    (void)type;
}

void ModuleFSM::OnEnable() {
    if (auto* damageable = Get<Damageable2>()) {
        damageable->EventDeath.Remove(deathSubscription_);
        deathSubscription_ = damageable->EventDeath.Add(*this, [this](float, glm::vec3) {
            Disable();
            SetEnabled(false);
        });
    }
}

void MovementModFSM::Describe(Type<MovementModFSM>& type) {
    type.Base<ModuleFSM>();
}

}  // namespace tf
