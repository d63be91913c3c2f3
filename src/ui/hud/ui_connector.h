#pragma once

#include "framework/timers/singleton_mono.h"

namespace tf {

class Button;
class SceneObject;
class UICurrencyNode2;
class UIEndNode;
class UIGameMenu;
class UITransition;
class UiImage;

/// The registry of a level's screens: other code reaches every screen and HUD part through its
/// static getters. It also turns the back key into the quit dialog.
class UIConnector : public SingletonMono<UIConnector> {
public:
    static void Describe(Type<UIConnector>& type);

    Ref<UIGameMenu> uiGameMenu;
    Ref<UIEndNode> uiEndNode;
    Ref<UITransition> uiTransition;
    Ref<Button> btn_Debug;

    static UITransition* GetTransition();
    static UIGameMenu* GetGameMenu();
    static UIEndNode* GetEndNode();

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

protected:
    void OnCreate() override;

private:
    Ref<UIConnector> _connector;
};

}  // namespace tf
