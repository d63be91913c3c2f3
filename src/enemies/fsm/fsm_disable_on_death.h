#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace tf {

class MasterFSM;
class ModuleFSM;
template <class T>
class Type;

/// Switches every module of an enemy and then its master off when the enemy dies.
class FSMDisableOnDeath : public Component {
public:
    static void Describe(Type<FSMDisableOnDeath>& type);

private:
    void OnStart() override;
    void SwitchOff();

    Ref<MasterFSM> master;
    std::vector<Ref<ModuleFSM>> modules;
};

}  // namespace tf
