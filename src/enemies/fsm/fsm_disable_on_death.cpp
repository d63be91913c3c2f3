#include "enemies/fsm/fsm_disable_on_death.h"

#include "enemies/damage/damageable2.h"
#include "enemies/fsm/master_fsm.h"
#include "enemies/fsm/module_fsm.h"
#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"

namespace tf {

void FSMDisableOnDeath::Describe(Type<FSMDisableOnDeath>& type) {
    (void)type;
}

void FSMDisableOnDeath::OnStart() {
    master = Get<MasterFSM>();
    modules.clear();
    for (ModuleFSM* module : object().GetAll<ModuleFSM>()) modules.emplace_back(module);
    if (auto* damageable = Get<Damageable2>())
        damageable->EventDeath.Add(*this, [this](float, glm::vec3) { SwitchOff(); });
}

void FSMDisableOnDeath::SwitchOff() {
    for (const Ref<ModuleFSM>& held : modules)
        if (ModuleFSM* module = held.get()) {
            module->Disable();
            module->SetEnabled(false);
        }
    if (MasterFSM* own = master.get()) own->SetEnabled(false);
}

}  // namespace tf
