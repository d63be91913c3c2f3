#include "enemies/bosses/boss_base_fsm.h"
#include "enemies/bosses/boss_phases_mod_fsm.h"
#include "enemies/enemies_types.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/fsm/fsm_disable_on_death.h"
#include "enemies/fsm/master_fsm.h"
#include "enemies/fsm/module_fsm.h"
#include "engine/core/type.h"

namespace tf {

void RegisterEnemyFsmTypes() {
    // Bases first, so that each class knows its line of descent.
    Types::Register<MasterFSM>("MasterFSM");
    Types::Register<ModuleFSM>("ModuleFSM");
    Types::Register<MovementModFSM>("MovementModFSM");
    Types::Register<EnemyFSM>("EnemyFSM");
    Types::Register<FSMDisableOnDeath>("FSMDisableOnDeath");
    Types::Register<EnemyCollection>("EnemyCollection");
    // The boss bases, which the registry's users must tell apart from the guards.
    Types::Register<BossBaseFSM>("BossBaseFSM");
    Types::Register<BossPhasesModFSM>("BossPhasesModFSM");
}

}  // namespace tf
