/*
 * Enters the device components in the type registry, each under a string equal to its class name.
 * RegisterFlowTypes calls this along with the other folders' functions; a new device class needs
 * its own line here.
 */
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "flow/devices/device_disabler.h"
#include "flow/devices/lasers_trap.h"
#include "flow/devices/patrol_logic.h"
#include "flow/devices/toxic_zone.h"
#include "flow/flow_types.h"

namespace tf {

void RegisterDeviceTypes() {
    Types::Register<LaserElement>("LaserElement");
    Types::Register<LasersTrap>("LasersTrap");
    Types::Register<PatrolLogic>("PatrolLogic");
    Types::Register<DeviceDisabler>("DeviceDisabler");
    Types::Register<ToxicZone>("ToxicZone");
    Types::Register<TriggerAction>("TriggerAction");
}

}  // namespace tf
