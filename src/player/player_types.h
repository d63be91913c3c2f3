#pragma once

namespace tf {

// Each folder registers its own classes with the field table.
void RegisterCharacterTypes();
void RegisterPerkTypes();
void RegisterWeaponTypes();
void RegisterInventoryTypes();

inline void RegisterPlayerTypes() {
    RegisterCharacterTypes();
    RegisterPerkTypes();
    RegisterWeaponTypes();
    RegisterInventoryTypes();
}

}  // namespace tf
