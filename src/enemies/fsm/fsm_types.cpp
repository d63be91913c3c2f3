#include "enemies/enemies_types.h"

#include "engine/core/type.h"

namespace tf {

void RegisterEnemyFsmTypes() {}

}  // namespace tf
