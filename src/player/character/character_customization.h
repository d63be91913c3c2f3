#pragma once

#include "framework/timers/singleton_mono.h"
#include "player/character/outfits.h"

#include <vector>

namespace tf {

class SceneObject;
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
    Component* WeaponItem() const { return weaponItem.get(); }
    Component* WeaponSkin() const { return weaponSkin.get(); }
    Component* Weapon() const { return weapon.get(); }

    Ref<Component> attacker;
    Ref<SkinnedMeshRenderer> charRenderer;
    std::vector<BodyPlace> places;
    Ref<SceneObject> pigtailObject;
    std::vector<Ref<SceneObject>> addititonalObjs;
    Ref<Component> weaponItem;
    Ref<Component> weaponSkin;
    Ref<Component> weapon;
    Ref<Component> weaponItem1;
    Ref<Component> weaponSkin1;

protected:
    void OnStart() override;
};

}  // namespace tf
