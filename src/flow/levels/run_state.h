#pragma once

namespace tf {

/// The run's saved state as the level flow drives it, through the inventory.

/// Deletes the saved state of the run (weapons, perks, upgrades, health, armour, ammunition and
/// offer counters).
void ClearRunInventory();
/// Rebuilds the run's items in this level from the store.
void LoadRunInventory();
/// No offer has been made at the current level yet.
bool IsProposalUnique();
/// Fills the secondary weapon's ammunition when the store holds less or more than it carries.
void RefillSecondaryAmmo();

}  // namespace tf
