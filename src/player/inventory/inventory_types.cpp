#include "player/player_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "player/inventory/item_cost_data.h"
#include "player/inventory/player_item.h"
#include "player/inventory/weapons_ammo_data.h"

namespace tf {

void RegisterInventoryTypes() {
    Types::Register<ItemsCostDataSO>("ItemsCostDataSO");
    Types::Register<WeaponAmmoDataSO>("WeaponAmmoDataSO");
    Types::Register<PlayerItem>("PlayerItem");
    Types::Register<PlayerPerk>("PlayerPerk");
}

}  // namespace tf
