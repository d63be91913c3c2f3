/*
 * Registers the level enums and classes with the type system, each under a text name. The names
 * are plain strings, independent of the C++ identifiers, so renaming a class does not change the
 * name it is registered under.
 */
#include "flow/flow_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "flow/levels/elevators.h"
#include "flow/levels/floor_plan.h"
#include "flow/levels/level_end.h"
#include "flow/levels/level_flow.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/level_pack.h"
#include "flow/levels/level_start.h"
#include "flow/levels/levels_flow.h"
#include "flow/levels/location_settings.h"

namespace tf {

void RegisterLevelTypes() {
    // Each enum value is paired with its name by hand, so a value added to the enum has to be
    // added here too before it has a registered name.
    RegisterEnum<LevelType>({{"Default", LevelType::Default}, {"Shop", LevelType::Shop}});
    RegisterEnum<FloorPattern>(
        {{"Tiles", FloorPattern::Tiles}, {"Planks", FloorPattern::Planks}, {"Carpet", FloorPattern::Carpet}});
    Types::Register<FloorPlan>("FloorPlan");
    Types::Register<LevelPack>("LevelPack");
    Types::Register<LevelsFlow>("LevelsFlow");
    Types::Register<LocationSettings>("LocationSettings");
    Types::Register<LevelManager>("LevelManager");
    Types::Register<LevelFlow>("LevelFlow");
    Types::Register<LevelLoader>("LevelLoader");
    Types::Register<LevelStart>("LevelStart");
    Types::Register<LevelProgressNodeHandler>("LevelProgressNodeHandler");
    Types::Register<LevelEnd>("LevelEnd");
    Types::Register<ElevatorEnd>("ElevatorEnd");
    Types::Register<ElevatorStart>("ElevatorStart");
}

}  // namespace tf
