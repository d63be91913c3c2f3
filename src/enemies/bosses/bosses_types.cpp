/*
 * Registers the boss enums and component classes with the engine's type system under text names.
 * Enums go first, as lists pairing each name with its value, then the classes one by one.
 */
#include "enemies/bosses/boss_fight_controller.h"
#include "enemies/bosses/boss_fsm.h"
#include "enemies/bosses/boss_runner_mod_fsm.h"
#include "enemies/bosses/boss_toxic_trail.h"
#include "enemies/bosses/bosses_balance_data.h"
#include "enemies/bosses/grenade_boss.h"
#include "enemies/bosses/grenades_shoot_mod_fsm.h"
#include "enemies/bosses/heavy_johnny_fsm.h"
#include "enemies/bosses/particles_overlap.h"
#include "enemies/bosses/shotgun_boss_fsm.h"
#include "enemies/bosses/spray_shoot_mod_fsm.h"
#include "enemies/enemies_types.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"

namespace tf {

// The names are plain strings, separate from the C++ identifiers: renaming a class or enumerator
// in code leaves its registered name as it was, and the two have to be kept in step by hand.
void RegisterBossTypes() {
    RegisterEnum<BossFSM::PhasesType>({{"Default", BossFSM::PhasesType::Default},
                                       {"Patrol", BossFSM::PhasesType::Patrol},
                                       {"Rotational", BossFSM::PhasesType::Rotational}});
    // Both patrol modes are listed; a mode added to the enum gets no name until it is added here
    // too.
    RegisterEnum<BossPatrolRunnerModFSM::PatrolMode>({{"Rotation", BossPatrolRunnerModFSM::PatrolMode::Rotation},
                                                      {"Patrol", BossPatrolRunnerModFSM::PatrolMode::Patrol}});
    // The pairing is by name and not by position, so reordering these entries changes nothing,
    // whereas pairing a name with the wrong enumerator would still compile.
    RegisterEnum<BossPatrolRunnerModFSM::RotationStyle>(
        {{"LeftRight", BossPatrolRunnerModFSM::RotationStyle::LeftRight},
         {"RightLeft", BossPatrolRunnerModFSM::RotationStyle::RightLeft},
         {"RightRight", BossPatrolRunnerModFSM::RotationStyle::RightRight},
         {"LeftLeft", BossPatrolRunnerModFSM::RotationStyle::LeftLeft},
         {"Random", BossPatrolRunnerModFSM::RotationStyle::Random}});
    Types::Register<BossFightController>("BossFightController");
    Types::Register<BossFSM>("BossFSM");
    Types::Register<BossStreamFSM>("BossStreamFSM");
    Types::Register<ShotgunBossFSM>("ShotgunBossFSM");
    Types::Register<HeavyJohnnyFSM>("HeavyJohnnyFSM");
    Types::Register<BossRunnerModFSM>("BossRunnerModFSM");
    // Derives from the runner registered just above, yet needs its own entry and name.
    Types::Register<BossPatrolRunnerModFSM>("BossPatrolRunnerModFSM");
    Types::Register<BossToxicTrail>("BossToxicTrail");
    Types::Register<BossAppearenceChanger>("BossAppearenceChanger");
    Types::Register<ParticlesOverlap>("ParticlesOverlap");
    Types::Register<IceShootModFSM>("IceShootModFSM");
    Types::Register<ToxicShootModFSM>("ToxicShootModFSM");
    Types::Register<GrenadesShootModFSM>("GrenadesShootModFSM");
    Types::Register<GrenadeBoss>("GrenadeBoss");
}

}  // namespace tf
