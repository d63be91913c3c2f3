/*
 * Enters `DebugUI` in the type table under that name.
 */
#include "engine/core/type.h"
#include "flow/debug/debug_ui.h"
#include "flow/flow_types.h"

namespace tf {

void RegisterDebugTypes() {
    Types::Register<DebugUI>("DebugUI");
}

}  // namespace tf
