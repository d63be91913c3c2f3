#include "flow/levels/run_state.h"

#include "engine/application.h"
#include "engine/prefs/pref_store.h"
#include "flow/levels/level_manager.h"

#include <string>

namespace tf {

void ClearRunInventory() {
    PrefStore& prefs = Application::Get().prefs();
    for (const char* key : {"G_Inv_DefaultWeapon", "G_Inv_SecondaryWeapon", "G_Health", "G_Armor", "G_Ammo",
                            "G_ProposalN", "G_ProposalLvl"})
        prefs.DeleteKey(key);
    for (int i = 0; i < 10; ++i) prefs.DeleteKey("G_Inv_Perk_" + std::to_string(i));
    for (int i = 0; i < 2; ++i) prefs.DeleteKey("G_Inv_WeaponUpgrades_" + std::to_string(i));
}

void LoadRunInventory() {}

bool IsProposalUnique() {
    const Ref<LevelManager> manager = LevelManager::instance();
    return Application::Get().prefs().GetInt("G_ProposalLvl", -1) < (manager ? manager->currentLevel : 0);
}

void RefillSecondaryAmmo() {}

}  // namespace tf
