/*
 * Registers the damage components with the type registry under fixed names, which has to happen
 * before any of them is looked up by name.
 */
#include "enemies/damage/damage_immunity.h"
#include "enemies/damage/damageable2.h"
#include "enemies/damage/death_reactions.h"
#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/damage/loot_on_death.h"
#include "enemies/enemies_types.h"
#include "engine/core/type.h"

namespace tf {

// Each string matches its class name, but nothing ties them together: renaming a class does not
// change its registered name.
void RegisterDamageTypes() {
    Types::Register<Damageable2>("Damageable2");
    Types::Register<EnemyRagdoll>("EnemyRagdoll");
    Types::Register<LootOnDeath>("LootOnDeath");
    Types::Register<NoHitToShield>("NoHitToShield");
    Types::Register<NoHitBetweenPhases>("NoHitBetweenPhases");
    Types::Register<DisableObjectsOnDeath>("DisableObjectsOnDeath");
    Types::Register<DisableSilhouetteOnDeath>("DisableSilhouetteOnDeath");
    Types::Register<EffectsOnDamage>("EffectsOnDamage");
    Types::Register<BloodStains>("BloodStains");
}

}  // namespace tf
