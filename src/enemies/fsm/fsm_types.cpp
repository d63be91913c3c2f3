#include "enemies/bosses/balance_id_handler.h"
#include "enemies/bosses/boss_base_fsm.h"
#include "enemies/bosses/boss_phases_mod_fsm.h"
#include "enemies/enemies_types.h"
#include "enemies/fsm/enemy_arrow.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/fsm/fsm_disable_on_death.h"
#include "enemies/fsm/johnny_fsm.h"
#include "enemies/fsm/master_fsm.h"
#include "enemies/fsm/module_fsm.h"
#include "enemies/fsm/patrol_mod_fsm.h"
#include "enemies/fsm/sweep_mod_fsm.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"

namespace tf {

void RegisterEnemyFsmTypes() {
    // Bases first, so that each class knows its line of descent.
    Types::Register<MasterFSM>("MasterFSM");
    Types::Register<ModuleFSM>("ModuleFSM");
    Types::Register<MovementModFSM>("MovementModFSM");
    Types::Register<EnemyFSM>("EnemyFSM");
    Types::Register<JohnnyFSM>("JohnnyFSM");
    using Mode = PatrolModFSM::PatrolMode;
    RegisterEnum<Mode>({{"Rotation", Mode::Rotation}, {"Patrol", Mode::Patrol}});
    using Style = PatrolModFSM::RotationStyle;
    RegisterEnum<Style>({{"LeftRight", Style::LeftRight},
                         {"RightLeft", Style::RightLeft},
                         {"RightRight", Style::RightRight},
                         {"LeftLeft", Style::LeftLeft},
                         {"Random", Style::Random}});
    Types::Register<PatrolModFSM>("PatrolModFSM");
    Types::Register<SweepModFSM>("SweepModFSM");
    Types::Register<LookAtPlayerFSM>("LookAtPlayerFSM");
    Types::Register<FSMDisableOnDeath>("FSMDisableOnDeath");
    Types::Register<EnemyCollection>("EnemyCollection");
    Types::Register<EnemyArrow>("EnemyArrow");
    // The boss bases, which the registry's users must tell apart from the guards.
    Types::Register<BossBaseFSM>("BossBaseFSM");
    Types::Register<BossPhasesModFSM>("BossPhasesModFSM");
    Types::Register<BalanceIDHandler>("BalanceIDHandler");
}

}  // namespace tf
