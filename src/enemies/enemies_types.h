#pragma once

namespace tf {

// Each folder registers its own classes with the field table.
void RegisterEnemyFsmTypes();
void RegisterPerceptionTypes();
void RegisterDamageTypes();
void RegisterGunTypes();
void RegisterSecurityTypes();
void RegisterBossTypes();

inline void RegisterEnemyTypes() {
    RegisterEnemyFsmTypes();
    RegisterPerceptionTypes();
    RegisterDamageTypes();
    RegisterGunTypes();
    RegisterSecurityTypes();
    RegisterBossTypes();
}

}  // namespace tf
