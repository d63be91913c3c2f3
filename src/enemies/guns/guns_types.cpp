#include "enemies/enemies_types.h"

#include "engine/core/type.h"

namespace tf {

void RegisterGunTypes() {}

}  // namespace tf
