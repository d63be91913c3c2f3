#pragma once

namespace tf {

// Each folder registers its own classes with the field table.
void RegisterHudTypes();
void RegisterScreenTypes();

inline void RegisterUiTypes() {
    RegisterHudTypes();
    RegisterScreenTypes();
}

}  // namespace tf
