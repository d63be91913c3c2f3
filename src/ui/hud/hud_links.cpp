/*
 * Answers the HUD's questions about the player, the camera and the remote settings, so that HUD
 * code need not reach into those systems itself. The functions look up the current instance on
 * each call and fall back to null, zero, false or an identity rotation when a link in the chain is
 * absent. The one thing kept between calls is the cache of interface pictures.
 */
#include "ui/hud/hud_links.h"

#include "engine/core/per_run.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "flow/services/remote_config_initter.h"
#include "player/character/camera_controller.h"
#include "player/character/game_connector.h"
#include "player/inventory/player_inventory.h"
#include "player/inventory/player_weapon.h"
#include "player/weapons/attacker_module.h"
#include "player/weapons/weapon_gameplay.h"

#include <map>
#include <string>

namespace tf::hud_links {
namespace {

// Keyed by sprite file name.
PerRun<std::map<std::string, UiSprite*>> pictures;

}  // namespace
bool WeaponButtonMode() {
    return RemoteConfigInitter::HasButton();
}

bool FiniteAmmoMode() {
    return RemoteConfigInitter::FiniteAmmo();
}

PlayerStatsHandler* Stats() {
    return GameConnector::instance() ? GameConnector::PlayerStats() : nullptr;
}

CharacterCustomization* Look() {
    return GameConnector::instance() ? GameConnector::PlayerCustomization() : nullptr;
}

PlayerItem* SecondaryWeaponItem() {
    Ref<PlayerInventory> inventory = PlayerInventory::instance();
    return inventory ? inventory->GetSecondaryWeaponSlot().GetItem() : nullptr;
}

bool AttackerWeaponFinite() {
    AttackerModule* attacker = GameConnector::instance() ? GameConnector::PlayerAttacker() : nullptr;
    // Null passes down the chain, so having no connector, no attacker or no weapon all end in
    // false.
    WeaponGameplay* weapon = attacker ? attacker->Weapon() : nullptr;
    return weapon && !weapon->InfiniteAmmo();
}

int MaxAmmo(Component* weaponItem) {
    auto* weapon = dynamic_cast<PlayerWeapon*>(weaponItem);
    return weapon ? weapon->GetMaxAmmo() : 0;
}

glm::quat CameraArmRotation() {
    Ref<CameraController2> rig = CameraController2::instance();
    // The glm constructor takes w first, so this is the identity rotation.
    if (!rig || !rig->armTransform) return glm::quat(1, 0, 0, 0);
    return rig->armTransform->rotation();
}

const Camera* LevelCamera() {
    Ref<CameraController2> rig = CameraController2::instance();
    if (rig && rig->cameraObj) return rig->cameraObj.get();
    return Camera::main();
}

UiSprite* UiPicture(const Sprite* sprite) {
    if (!sprite || sprite->file.empty()) return nullptr;
    // `made` refers to the map's own slot, which starts as null for a new file, so assigning it
    // also fills the cache. Sprites with the same file share one picture, built with the pixel
    // size of whichever was asked for first.
    UiSprite*& made = (*pictures)[sprite->file];
    if (!made) made = &UiSprite::Create(sprite->file, sprite->pixelSize);
    return made;
}

}  // namespace tf::hud_links
