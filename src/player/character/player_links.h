#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace tf {

class Component;
class SceneObject;

/// The player's calls into the game flow, the screens and the enemies, gathered in one place so that
/// the player's headers need none of theirs.
namespace player_links {

enum class Sound { Run, Steps, PlayerHit, PlayerDeath };

/// Plays the sound of `sound` at `position`, not looped; nothing when the scene has no sound manager.
void PlaySound(Sound sound, glm::vec3 position);

/// Adds `callback`, owned by `owner`, to the level's gameplay-start or gameplay-finished event.
void OnGameplayStart(Component& owner, std::function<void()> callback);
void OnGameplayFinish(Component& owner, std::function<void()> callback);
/// Adds `callback`, owned by `owner`, to the enemy registry's pre-hit event.
void OnEnemyPreHit(Component& owner, std::function<void()> callback);

bool GameStarted();
bool PlayerStarted();
void MarkPlayerStarted();
/// Hides the HUD's hold-to-move hint for good once `holding` is true.
void HideMoveHint(bool holding);
bool IsShopLevel();
/// The level's end marker is showing.
bool EndNodeActive();
bool WeaponAutoReload();
/// The remote list of outfit prices, comma-separated; empty when there is none.
std::string RemoteSkinCosts();
/// The balance of the scene's soft-currency widget; 0 without one.
int CurrencyBalance();
/// Switches `wall` see-through when it carries a see-through switch.
void SeeThrough(SceneObject& wall);

/// The world-space health bar and the overhead text, held as plain components.
void UpdateHealthBar(Component* bar, float health, float armor);
void AppearHealthBar(Component* bar);
void FadeHealthBar(Component* bar);
void HideForever(Component* barOrText, bool hide);

}  // namespace player_links
}  // namespace tf
