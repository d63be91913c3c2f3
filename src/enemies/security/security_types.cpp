/*
 * Enters the camera's movement enum and this folder's components in the type registry under fixed
 * text names, all in one call.
 */
#include "enemies/enemies_types.h"

#include "enemies/security/alert_camera.h"
#include "enemies/security/turrel_fsm.h"
#include "enemies/security/turrel_shoot_fsm.h"
#include "enemies/security/turrel_states.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"

namespace tf {

void RegisterSecurityTypes() {
    // Text and value are paired by hand, so a new MovePattern needs its own entry here.
    RegisterEnum<AlertCamera::MovePattern>({{"Arc", AlertCamera::MovePattern::Arc},
                                            {"Points", AlertCamera::MovePattern::Points},
                                            {"PointsCycled", AlertCamera::MovePattern::PointsCycled}});
    Types::Register<AlertCamera>("AlertCamera");
    Types::Register<TurrelFSM>("TurrelFSM");
    Types::Register<TurrelPatrolFSM>("TurrelPatrolFSM");
    Types::Register<AimTargetFSM>("AimTargetFSM");
    Types::Register<ShootingModuleFSM>("ShootingModuleFSM");
    Types::Register<TurrelShootFSM>("TurrelShootFSM");
}

}  // namespace tf
