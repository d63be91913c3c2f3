#pragma once

namespace tf {

// Each folder registers its own classes with the field table.
void RegisterStartupTypes();
void RegisterLevelTypes();
void RegisterWorldTypes();
void RegisterServiceTypes();
void RegisterDeviceTypes();
void RegisterDebugTypes();

inline void RegisterFlowTypes() {
    RegisterStartupTypes();
    RegisterLevelTypes();
    RegisterWorldTypes();
    RegisterServiceTypes();
    RegisterDeviceTypes();
    RegisterDebugTypes();
}

}  // namespace tf
