#pragma once

namespace tf {

// Each folder registers its own classes with the field table.
void RegisterCurrencyTypes();

inline void RegisterEconomyTypes() {
    RegisterCurrencyTypes();
}

}  // namespace tf
