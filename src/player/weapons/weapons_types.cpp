#include "player/player_types.h"

#include "engine/core/type.h"

namespace tf {

void RegisterWeaponTypes() {}

}  // namespace tf
