#pragma once

#include "enemies/perception/shooting_mod_fsm.h"
#include "engine/physics/layers.h"

namespace tf {

/// A guard's gun that fires as a turret does: every shot lands at once and pushes the agent along
/// the floor, with no flash and no sound; glass in the line breaks.
class TurrelShootFSM : public ShootingModFSM {
public:
    static void Describe(Type<TurrelShootFSM>& type);

    void Shoot() override;

    float damage = 0;
    float killImpulse = 0;
    LayerMask glassMask;
};

}  // namespace tf
