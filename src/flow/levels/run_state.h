#pragma once

namespace tf {

/// Deletes the saved state of the run (weapons, perks, upgrades, health, armour, ammunition and
/// offer counters), as the inventory defines it.
void ClearRunInventory();

}  // namespace tf
