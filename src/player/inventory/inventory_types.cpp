/*
 * Registers the inventory's assets, items and components with the type system, each under a string
 * equal to its class name. The string is written out separately, so renaming a class does not
 * change the registered name until the string is changed too. Plain structs such as ItemCostData
 * have a Describe of their own but are not registered here.
 */
#include "player/player_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "player/inventory/armor_glow_script.h"
#include "player/inventory/consumable_items.h"
#include "player/inventory/item_cost_data.h"
#include "player/inventory/items_collection.h"
#include "player/inventory/player_inventory.h"
#include "player/inventory/player_item.h"
#include "player/inventory/player_weapon.h"
#include "player/inventory/weapons_ammo_data.h"

namespace tf {

void RegisterInventoryTypes() {
    Types::Register<ItemsCostDataSO>("ItemsCostDataSO");
    Types::Register<WeaponAmmoDataSO>("WeaponAmmoDataSO");
    Types::Register<ItemsCollection>("ItemsCollection");
    Types::Register<PlayerItem>("PlayerItem");
    Types::Register<PlayerPerk>("PlayerPerk");
    Types::Register<PlayerWeapon>("PlayerWeapon");
    Types::Register<PlayerWeaponUpgrade>("PlayerWeaponUpgrade");
    Types::Register<PlayerHealthItem>("PlayerHealthItem");
    Types::Register<PlayerArmorItem>("PlayerArmorItem");
    Types::Register<PlayerMoneyItem>("PlayerMoneyItem");
    Types::Register<ArmorGlowScript>("ArmorGlowScript");
    Types::Register<PlayerInventory>("PlayerInventory");
}

}  // namespace tf
