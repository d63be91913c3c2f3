#pragma once

#include <functional>
#include <string>

namespace tf {

class Object;

/// The level flow's calls into screens that are not part of the game yet. Each does nothing (or
/// answers as if nothing were shown) until its screen exists, so that a level still plays through.
namespace level_links {

/// The rate prompt has been shown once ("rateus_showed").
bool RateShown();
/// The tutorial's end screen; with `askRate` the rate prompt comes first. Without that screen
/// the level finishes as its button would.
void ShowTutorialEnd(bool askRate);
void ShowDeathScreen();
/// The title overlay; false when the scene has none (play then starts at once).
bool ShowTitle(bool show);
void ShowOutfitsButton();
/// Opens an offer screen that calls `onClose` when it closes; false when there is none.
bool ShowProposal(bool shop, const std::string& place, const Object& owner, std::function<void()> onClose);
/// The contract-completed screen, showing the next contract.
void ShowContractScreen();
void HideBossBar();
bool SceneHasBoss();
void StartBossFightIntro();

}  // namespace level_links
}  // namespace tf
