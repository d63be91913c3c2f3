#pragma once

#include "framework/timers/singleton_mono.h"

#include <vector>

namespace tf {

class Button;
class DebugUI;
class SceneObject;
class UICurrencyNode2;
class UIEndNode;
class GuidFightScreen;
class QuitScreen;
class UIBossFightLabel;
class UIBossHPBar;
class UIBossKillScreen;
class UIBossRewardScreen;
class UIProposalScreen;
class UIDeathScreen;
class UIGameMenu;
class UILevelProgessNode;
class UIMainMenu2;
class UINewBossKillScreen;
class UIOutfitScreen;
class UIOutfitScreenMenu;
class UIRateUsScreen;
class UITransition;
class UiImage;

/// The registry of a level's screens: other code reaches every screen and HUD part through its
/// static getters. It also turns the back key into the quit dialog.
class UIConnector : public SingletonMono<UIConnector> {
public:
    static void Describe(Type<UIConnector>& type);

    Ref<UIMainMenu2> uiMainMenu;
    Ref<UIGameMenu> uiGameMenu;
    Ref<UIDeathScreen> uiDeathScreen;
    Ref<UIEndNode> uiEndNode;
    Ref<UITransition> uiTransition;
    Ref<UIProposalScreen> uiProposalScreen;
    Ref<UIBossHPBar> uiBossHPBar;
    std::vector<Ref<UIBossRewardScreen>> uiBossRewardScreen;
    Ref<UIBossKillScreen> uiTutorialEndScreen;
    Ref<UINewBossKillScreen> uiBossKillScreen;
    Ref<UIOutfitScreenMenu> outfitScreenMenu;
    Ref<UIOutfitScreen> outfitScreen;
    Ref<UIBossFightLabel> bossFightLabel;
    Ref<UIRateUsScreen> rateUs;
    Ref<GuidFightScreen> guidFight;
    Ref<DebugUI> debugUI;
    Ref<QuitScreen> quitScreen;
    Ref<Button> btn_Debug;

    static UITransition* GetTransition();
    static UIGameMenu* GetGameMenu();
    static UIEndNode* GetEndNode();
    static UIMainMenu2* GetMainMenu();
    static UIDeathScreen* GetDeathScreen();
    static UIRateUsScreen* GetRateUs();
    static UIBossHPBar* GetBossHPBar();
    static UIBossKillScreen* GetTutorScreen();
    static UINewBossKillScreen* GetBossKillScreen();
    static UIOutfitScreenMenu* GetOutfitScreenMenu();
    static UIOutfitScreen* GetOutfitScreen();
    static UIBossFightLabel* GetBossFightLabel();
    static UIProposalScreen* GetProposalScreen();
    /// The boss reward screen in force: always the second of the list, whatever the meta mode.
    static UIBossRewardScreen* GetBossRewardScreen();
    static GuidFightScreen* GetGuidFight();
    static DebugUI* GetDebugUI();

protected:
    void OnCreate() override;
    void OnFrame() override;
};

/// Switches on the HUD pieces that are always there when the level's interface wakes.
class UIController : public SingletonMono<UIController> {
public:
    static void Describe(Type<UIController>& type);

    Ref<UiImage> flash;
    Ref<UICurrencyNode2> currencyNode;
    Ref<SceneObject> joystick;
    Ref<UILevelProgessNode> levelProgressNode;

protected:
    void OnCreate() override;

private:
    Ref<UIConnector> _connector;
};

}  // namespace tf
