#pragma once

namespace tf {

// Each folder registers its own classes with the field table.
void RegisterStartupTypes();
void RegisterLevelTypes();
void RegisterWorldTypes();
void RegisterServiceTypes();

inline void RegisterFlowTypes() {
    RegisterStartupTypes();
    RegisterLevelTypes();
    RegisterWorldTypes();
    RegisterServiceTypes();
}

}  // namespace tf
