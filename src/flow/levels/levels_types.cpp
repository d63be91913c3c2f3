#include "flow/flow_types.h"

#include "engine/core/type.h"

namespace tf {

void RegisterLevelTypes() {}

}  // namespace tf
