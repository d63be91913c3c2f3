#pragma once

#include "framework/timers/singleton_mono.h"
#include "player/character/outfits.h"
#include "player/inventory/player_weapon.h"

#include <vector>

namespace tf {

class AttackerModule;
class IWeaponModification;
class PlayerWeapon;
class SceneObject;
class WeaponGameplay;
class SkinnedMeshRenderer;
class Transform;

/// One bone of the character where things are carried.
struct BodyPlace {
    static void Describe(Type<BodyPlace>& type);

    BodyPart bodyPart = BodyPart::Root;
    Ref<Transform> root;
};

/// The agent's look: the selected outfit's body on the agent's skinned renderer, the pigtail, and the
/// weapon in hand on its bone.
class CharacterCustomization : public SingletonMono<CharacterCustomization> {
public:
    static void Describe(Type<CharacterCustomization>& type);

    /// Dresses the agent in `skin` and gives it the outfit's weapon.
    void SetSkin(PlayerSkin& skin);
    /// Puts the inventory's secondary weapon in hand when asked and there is one, else the outfit's.
    void UpdateWeapons(bool setSecondary);
    /// Creates the one weapon in hand from `weaponTemplate` and hands it to the attack.
    void Apply(PlayerWeapon& weaponTemplate, bool withDestroy);
    /// Equips `weaponTemplate`, throwing the weapon in hand away unless it is a thrown one.
    void ApplyWithThrow(PlayerWeapon& weaponTemplate);
    void HideWeapon(bool hide);
    /// The modifications go onto the weapon in hand and onto every weapon equipped later.
    void AddWeaponUpgrade(const std::vector<IWeaponModification*>& weaponModifications);
    /// How hard the camera shakes on a kill with the weapon in hand.
    ShakeType GetWeaponShakeType() const;
    void Clear(SkinType type, bool withDestroy);
    /// The bone of `part`; none (with an error) when the character has no such place.
    Transform* GetRoot(BodyPart part);
    /// The disguise's body, worn until the outfit is put on again.
    void SetTemporarySkin(const SkinnedMeshRenderer& skinnedMeshRenderer, bool kosichka);
    /// Throws the emptied weapon in hand away and takes the outfit's weapon; with
    /// `clearSecondaryWeaponSlot` the emptied weapon leaves the run.
    void ThrowOut(bool clearSecondaryWeaponSlot);
    /// No shadows from the body, the pigtail or the weapon.
    void DisableShadows();

    SkinnedMeshRenderer* CharRenderer() const;
    PlayerWeapon* WeaponItem() const;
    WeaponSkinX* WeaponSkin() const;
    WeaponGameplay* Weapon() const;

    Ref<AttackerModule> attacker;
    Ref<SkinnedMeshRenderer> charRenderer;
    std::vector<BodyPlace> places;
    Ref<SceneObject> pigtailObject;
    std::vector<Ref<SceneObject>> addititonalObjs;
    Ref<PlayerWeapon> weaponItem;
    Ref<WeaponSkinX> weaponSkin;
    Ref<WeaponGameplay> weapon;
    Ref<PlayerWeapon> weaponItem1;
    Ref<WeaponSkinX> weaponSkin1;
    std::vector<IWeaponModification*> _weaponModifications;  // assets, which live for the run

protected:
    void OnStart() override;
};

}  // namespace tf
