#pragma once

#include <glm/gtc/quaternion.hpp>

namespace tf {

class Camera;
class CharacterCustomization;
class PlayerStatsHandler;
class Sprite;
class UiSprite;
class Component;
class PlayerItem;

/// What the HUD asks of the player, the camera and the remote settings, in one place.
namespace hud_links {

/// The remote weapon-button mode is on.
bool WeaponButtonMode();
/// A remote mode with limited ammunition is on.
bool FiniteAmmoMode();
/// The agent's stats and look, or none when the scene has no player hub.
PlayerStatsHandler* Stats();
CharacterCustomization* Look();
/// The item in the inventory's slot of the found weapon, or none.
PlayerItem* SecondaryWeaponItem();
/// The attack module holds a weapon that spends ammunition.
bool AttackerWeaponFinite();
/// The weapon in the agent's hand is a thrown one.
bool HoldsThrowable();
/// The magazine of a weapon item at its saved level; 0 for anything that is not a weapon.
int MaxAmmo(Component* weaponItem);
/// The world rotation of the camera rig's arm, which world-space labels copy; identity without a rig.
glm::quat CameraArmRotation();
/// The level camera, or the main one when the scene has no rig.
const Camera* LevelCamera();

/// The interface picture of a world sprite (a boss portrait), made once per picture.
UiSprite* UiPicture(const Sprite* sprite);

}  // namespace hud_links
}  // namespace tf
