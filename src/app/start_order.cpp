/*
 * Holds the fixed numbers that decide which component classes start before others, and writes them
 * into the type registry. The order number alone counts, not the place of a row:
 * RemoteConfigInitter at 100 stands below LevelStart at 200 yet starts first. ApplyStartOrder
 * needs the classes registered beforehand, because it looks each one up by its name.
 */
#include "app/start_order.h"

#include "engine/core/type.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace tf::app {
namespace {

// Rows are added by the subsystems as their classes arrive; every row says why it is there.
constexpr std::array kTable{
    StartOrderRow{"GenerateMe", -1000,
                  "gives its tree its own copies of shared assets before the tree's components use them"},
    StartOrderRow{"LevelManager", -500, "reads the saved level position before the level's other parts start"},
    StartOrderRow{"LevelEnd", -100,
                  "subscribes its death handler before the level start applies the stored extra life"},
    StartOrderRow{"LevelStart", 200,
                  "restores the run once the agent, its stats, perks, inventory, camera, guards and level end have "
                  "started"},
    StartOrderRow{"RemoteConfigInitter", 100, "switches the guards' cones once the guards have started"},
    StartOrderRow{"GameConnector", -50, "finds the player's components before the components that ask it for them"},
    StartOrderRow{"Character", -20, "disables itself at its start; the level start, which frees it, must come after"},
    StartOrderRow{"PlayerStatsHandler", -20, "reads the saved health before the level start resets or restores it"},
    StartOrderRow{"PlayerPerksHandler", -20, "subscribes to the death and the end of play before the level can end"},
    StartOrderRow{"CharacterCustomization", -20,
                  "dresses the agent before the level start puts the run's weapon in hand"},
    StartOrderRow{"PlayerInventory", -20,
                  "takes the outfit's default weapon before the level start loads the run into its slots"},
    StartOrderRow{"CameraController2", -20, "takes its start placement before the level start moves it to a view"},
    StartOrderRow{"AmmoCounterNode", 300,
                  "counts the rounds of the weapon that the level start has put in hand from the run"},
    StartOrderRow{"UIWeaponButtonNode", 300, "shows the run's weapon once the level start has loaded it into its slot"},
};

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const StartOrderRow> StartOrderTable() {
    return kTable;
}

// Rows are applied one by one: should two name the same class, the later one wins, and when a name
// is unknown the rows before it have already taken effect.
void ApplyStartOrder(std::span<const StartOrderRow> table) {
    for (const StartOrderRow& row : table) {
        const TypeInfo* type = Types::Find(row.type);
        if (!type)
            throw std::logic_error(fmt::format("the start-order table names {}, which is not registered", row.type));
        // Find gives a const pointer, but the order lives in the registered entry itself, so the
        // write goes through it.
        const_cast<TypeInfo*>(type)->startOrder = row.order;
    }
}

}  // namespace tf::app
