#include "flow/levels/level_links.h"

#include "engine/application.h"
#include "engine/prefs/pref_store.h"

namespace tf::level_links {

bool RateShown() {
    return Application::Get().prefs().GetInt("rateus_showed", 0) == 1;
}

void ShowTutorialEnd(bool) {}

void ShowDeathScreen() {}

bool ShowTitle(bool) {
    return false;
}

void ShowOutfitsButton() {}

bool ShowProposal(bool, const std::string&, const Object&, std::function<void()>) {
    return false;
}

void ShowBossRewardScreen() {}

void ShowContractScreen() {}

void HideBossBar() {}

bool SceneHasBoss() {
    return false;
}

void StartBossFightIntro() {}

void SetProgressRowActive(bool) {}

void ShowProgressRow(bool) {}

void HideProgressRow() {}

}  // namespace tf::level_links
