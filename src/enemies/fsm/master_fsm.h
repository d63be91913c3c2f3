#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tf {

class ModuleFSM;
template <class T>
class Type;

/// Base of every enemy's state machine: holds the one current module. The enemy counts as alive
/// exactly while its master is enabled; the death switches the master off.
class MasterFSM : public Component {
public:
    static void Describe(Type<MasterFSM>& type);

    ModuleFSM* Current() const;

    /// Interrupts and deactivates the current module, then makes `newCurrent` current and active.
    /// Switching to the module already current interrupts and reactivates it.
    void SwitchCurrent(ModuleFSM* newCurrent);

    /// Some machines set the current module without interrupting the old one.
    Ref<ModuleFSM> current;

protected:
    /// Subscribes the master's switch-off to the enemy's death; overrides call it first.
    void OnEnable() override;

private:
    SubscriptionId deathSubscription_;
};

}  // namespace tf
