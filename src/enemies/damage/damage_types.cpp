#include "enemies/damage/damage_immunity.h"
#include "enemies/damage/damageable2.h"
#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/enemies_types.h"
#include "engine/core/type.h"

namespace tf {

void RegisterDamageTypes() {
    Types::Register<Damageable2>("Damageable2");
    Types::Register<EnemyRagdoll>("EnemyRagdoll");
    Types::Register<NoHitToShield>("NoHitToShield");
    Types::Register<NoHitBetweenPhases>("NoHitBetweenPhases");
}

}  // namespace tf
