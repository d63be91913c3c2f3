#pragma once

#include "engine/core/event.h"
#include "framework/timers/singleton_mono.h"

#include <functional>
#include <string>

namespace tf {

template <class T>
class Type;
class FloatingJoystick;
class UILevelProgessNode;

/// Brings a freshly loaded level from "loaded" to "playing": restores the run, opens the title
/// overlay or an offer when one is due, and then starts play, which frees the agent, the camera,
/// the music and the HUD. Shop levels never start play; they end when their offer closes.
class LevelStart : public SingletonMono<LevelStart> {
public:
    static void Describe(Type<LevelStart>& type);

    /// Raised once, when play starts; listeners are never removed.
    void AddGameplayStartListener(const Object& owner, std::function<void()> gameStartFunc);
    template <class T>
    void AddGameplayStartListener(T* owner, void (T::*method)()) {
        eventGameStart.Add(owner, method);
    }

    /// Opens play, the offer or the shop's end, as the level calls for.
    void StartGame();
    void StartGameplay();
    void SetProposalGameplay(float camSpeed, float startCamDist);
    void ShowProposalScreen(bool shop, std::string place);
    void CloseProposalScreen();

    bool GameStarted() const { return gameStarted; }

    Event<> eventGameStart;
    bool gameStarted = false;
    /// Set by the stick at its first touch in the level.
    bool PlayerStarted = false;

protected:
    void OnStart() override;

private:
    void PublisherStep();
    void InitGame();
    void InitUI();
    void OnTransitionOpened();

    Ref<FloatingJoystick> joystick;
};

/// Shows, hides and fills the level-progress row.
class LevelProgressNodeHandler : public Component {
public:
    static void Describe(Type<LevelProgressNodeHandler>& type);

    void ShowProgressBar(bool finished);
    void HideProgressBar();
    void SetNodeActive(bool active);

    Ref<UILevelProgessNode> levelProgressNode;
};

}  // namespace tf
