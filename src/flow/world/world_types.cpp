/*
 * Enters the breakable, pickup, door and effect components of the world, and the enums they use,
 * into the type registry under text names. The single function pairs each C++ type or enum value
 * with a string; it builds no components itself.
 */
#include "flow/flow_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "flow/world/breakables.h"
#include "flow/world/coin_drop.h"
#include "flow/world/door_script.h"
#include "flow/world/explosive_barrel.h"
#include "flow/world/flash_effects.h"
#include "flow/world/key_on_character.h"
#include "flow/world/key_pickup.h"
#include "flow/world/see_through_object.h"

namespace tf {

void RegisterWorldTypes() {
    RegisterEnum<CoinDrop::CollectType>(
        {{"collectable", CoinDrop::CollectType::collectable}, {"flying", CoinDrop::CollectType::flying}});
    RegisterEnum<CoinDrop::DropType>({{"key", CoinDrop::DropType::key}, {"money", CoinDrop::DropType::money}});

    // The value names are matched to values one by one here, so a new BreakSource value has no
    // text name until it gets a pair in this list.
    RegisterEnum<BreakSource>({{"FromShooting", BreakSource::FromShooting},
                               {"FromExplosion", BreakSource::FromExplosion},
                               {"FromCorpseFalling", BreakSource::FromCorpseFalling},
                               {"FromCharacterCollision", BreakSource::FromCharacterCollision},
                               {"FromEnemyCollision", BreakSource::FromEnemyCollision},
                               {"FromSpeedyObjects", BreakSource::FromSpeedyObjects}});
    // The name is a literal apart from the class: renaming the class leaves it as it was, while
    // editing the literal changes the name the type is known by.
    Types::Register<GlassScript>("GlassScript");
    Types::Register<PropsScript>("PropsScript");
    Types::Register<BreakableWall>("BreakableWall");
    Types::Register<ExplosiveBarrel>("ExplosiveBarrel");

    Types::Register<KeyOnCharacter>("KeyOnCharacter");
    Types::Register<KeyPickup>("KeyPickup");
    Types::Register<DoorScript>("DoorScript");
    Types::Register<CoinDrop>("CoinDrop");
    Types::Register<SeeThroughObject>("SeeThroughObject");
    Types::Register<Freezingg>("Freezingg");
    Types::Register<GlowScr>("GlowScr");
}

}  // namespace tf
