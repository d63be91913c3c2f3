#pragma once

namespace tf {

// Each folder registers its own classes with the field table.
void RegisterCurrencyTypes();
void RegisterOffersTypes();
void RegisterRewardsTypes();

inline void RegisterEconomyTypes() {
    RegisterCurrencyTypes();
    RegisterOffersTypes();
    RegisterRewardsTypes();
}

}  // namespace tf
