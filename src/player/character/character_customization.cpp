/*
 * Dresses the agent and equips its weapon from templates: an outfit's mesh goes onto the agent's
 * own renderer, while a weapon in hand is a fresh copy of an inventory item. Outfit changes arrive
 * through OnSkinChanged and run through SetSkin into UpdateWeapons and then Apply; ApplyWithThrow
 * and ThrowOut end in the same Apply. The weapon references are filled there and can be null
 * before the first equip, so the methods that read them check first.
 */
#include "player/character/character_customization.h"

#include "engine/animation/skinned_mesh.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/dlog.h"
#include "player/character/character.h"
#include "player/character/skin_utils.h"
#include "player/inventory/player_inventory.h"
#include "player/inventory/player_weapon.h"
#include "player/weapons/attacker_module.h"
#include "player/weapons/weapon_gameplay.h"
#include "player/weapons/weapon_skins.h"

namespace tf {

void BodyPlace::Describe(Type<BodyPlace>& type) {
    type.Field("bodyPart", &BodyPlace::bodyPart);
    type.Field("root", &BodyPlace::root);
}

void CharacterCustomization::Describe(Type<CharacterCustomization>& type) {
    type.Field("attacker", &CharacterCustomization::attacker);
    type.Field("charRenderer", &CharacterCustomization::charRenderer).Required();
    type.Field("places", &CharacterCustomization::places);
    type.Field("pigtailObject", &CharacterCustomization::pigtailObject);
}

SkinnedMeshRenderer* CharacterCustomization::CharRenderer() const {
    return charRenderer.get();
}

void CharacterCustomization::OnStart() {
    // The attack of the same object, unless the scene names another.
    if (!attacker.WasSet()) attacker = Get<AttackerModule>();
    OutfitsManager* outfits = OutfitsManager::instance().get();
    if (!outfits) return;
    // Dresses the agent directly before subscribing, because a selection made earlier would not
    // reach a listener added now.
    if (PlayerSkin* selected = outfits->GetSelectedSkin()) SetSkin(*selected);
    outfits->OnSkinChanged.Add(*this, [this](PlayerSkin& skin) { SetSkin(skin); });
}

// Only the mesh is transferred, so the agent keeps its renderer and skeleton objects. If the
// outfit has no body or renderer, the old body stays, but the weapon is still refreshed.
void CharacterCustomization::SetSkin(PlayerSkin& skin) {
    if (SceneObject* pigtail = pigtailObject.get()) pigtail->SetActive(skin.kosichka);
    if (BodySkin* body = skin.bodySkin.get())
        if (SkinnedMeshRenderer* source = body->object().GetInChildren<SkinnedMeshRenderer>(true))
            if (SkinnedMeshRenderer* target = charRenderer.get()) SkinUtils::SetSkinMesh(*source, *target);
    UpdateWeapons(false);
}

namespace {
constexpr float kPairLeftAngle = -40;  // degrees about x of the left-hand copy of a pair
}  // namespace

PlayerWeapon* CharacterCustomization::WeaponItem() const {
    return weaponItem.get();
}
WeaponSkinX* CharacterCustomization::WeaponSkin() const {
    return weaponSkin.get();
}
WeaponGameplay* CharacterCustomization::Weapon() const {
    return weapon.get();
}

void CharacterCustomization::UpdateWeapons(bool setSecondary) {
    Log::Error("UpdateWeapons ==== {}", setSecondary ? "True" : "False");
    PlayerInventory* inventory = PlayerInventory::instance().get();
    if (!inventory) return;
    PlayerInventorySlot* slot = &inventory->GetSecondaryWeaponSlot();
    // An empty slot and a slot holding something other than a weapon both fail the cast, so asking
    // for the secondary weapon then falls back to the default slot.
    if (!setSecondary || !dynamic_cast<PlayerWeapon*>(slot->GetItem())) slot = &inventory->GetDefaultWeaponSlot();
    auto* slotWeapon = dynamic_cast<PlayerWeapon*>(slot->GetItem());
    // With no weapon in the default slot either, the hand keeps what it holds.
    if (!slotWeapon) return;
    slotWeapon->LoadInfo();
    Apply(*slotWeapon, true);
}

// Clears the old weapon, copies the template, attaches the copy to its bone and then informs the
// attack and the animator. The template itself is never attached, so it can be equipped again.
// Pass false for `withDestroy` when the old object must outlive the change.
void CharacterCustomization::Apply(PlayerWeapon& weaponTemplate, bool withDestroy) {
    Clear(SkinType::Weapon, withDestroy);
    SceneObject& copy = SceneObject::Instantiate(weaponTemplate.object());
    weaponItem = copy.Get<PlayerWeapon>();
    weaponSkin = copy.Get<WeaponSkinX>();
    weapon = copy.Get<WeaponGameplay>();
    WeaponSkinX* look = weaponSkin.get();
    // A pair is two copies of one template. The first goes to the left hand and is the one handed
    // to the attack and upgraded; the second supplies the right hand's look.
    if (look && look->bodyPart == BodyPart::HandLAndR) {
        Log::Error("Two weapons, one in each hand");
        if (Transform* left = GetRoot(BodyPart::HandL)) look->SetToRoot(*left, kPairLeftAngle);
        SceneObject& second = SceneObject::Instantiate(weaponTemplate.object());
        weaponItem1 = second.Get<PlayerWeapon>();
        weaponSkin1 = second.Get<WeaponSkinX>();
        if (WeaponSkinX* right = weaponSkin1.get())
            if (Transform* hand = GetRoot(BodyPart::HandR)) right->SetToRoot(*hand, 0);
    } else if (look) {
        if (Transform* root = GetRoot(look->bodyPart)) look->SetToRoot(*root, 0);
    }
    if (AttackerModule* attack = attacker.get()) attack->SetWeapon(weapon.get(), look);
    // Each copy starts from the template, so stored upgrades have to be put on again at every
    // equip.
    if (!_weaponModifications.empty())
        if (WeaponGameplay* gameplay = weapon.get()) gameplay->UpgradeWith(_weaponModifications);
    // A weapon without a look counts as one-handed. This call also fires the run or crawl trigger
    // again.
    if (Character* body = Get<Character>()) body->SwitchTwoHanded(look && look->twoHanded);
}

void CharacterCustomization::ApplyWithThrow(PlayerWeapon& weaponTemplate) {
    WeaponSkinX* look = weaponSkin.get();
    // A thrown weapon is not thrown away again: it simply gives way.
    if (!look || dynamic_cast<ThrowableSkin*>(look)) {
        Apply(weaponTemplate, true);
        return;
    }
    look->ThrowOutWeapon(transform().right());
    // Only the references are dropped, since destroying the old weapon here would remove the
    // object just thrown.
    Apply(weaponTemplate, false);
}

void CharacterCustomization::HideWeapon(bool hide) {
    if (WeaponSkinX* look = weaponSkin.get()) look->Hide(hide);
}

void CharacterCustomization::AddWeaponUpgrade(const std::vector<IWeaponModification*>& weaponModifications) {
    if (WeaponGameplay* gameplay = weapon.get()) gameplay->UpgradeWith(weaponModifications);
    // The list replaces the stored one, and Apply hands it to each weapon it creates from then on.
    _weaponModifications = weaponModifications;
}

ShakeType CharacterCustomization::GetWeaponShakeType() const {
    WeaponSkinX* look = weaponSkin.get();
    return look ? look->attackShakeType : ShakeType::Weak;
}

// For weapons the skin references are dropped whether or not the objects are destroyed; the other
// type works on the additional objects instead.
void CharacterCustomization::Clear(SkinType type, bool withDestroy) {
    if (type == SkinType::Weapon) {
        if (withDestroy) {
            if (Component* look = weaponSkin.get()) SceneObject::Destroy(look->object());
            if (Component* look = weaponSkin1.get()) SceneObject::Destroy(look->object());
        }
        weaponSkin.Reset();
        weaponSkin1.Reset();
        return;
    }
    if (withDestroy)
        for (const Ref<SceneObject>& extra : addititonalObjs)
            if (SceneObject* alive = extra.get()) SceneObject::Destroy(*alive);
    addititonalObjs = {};
}

// The first entry for the part decides. If its bone is gone, the search ends with the error and
// does not try a later duplicate.
Transform* CharacterCustomization::GetRoot(BodyPart part) {
    for (const BodyPlace& place : places)
        if (place.bodyPart == part) {
            if (Transform* root = place.root.get()) return root;
            break;
        }
    DLog::Error({.context = this, .filter = {}}, "Don't have that body part!");
    return nullptr;
}

// Leaves the weapon and the selected outfit untouched, so a later SetSkin restores the normal body
// and pigtail.
void CharacterCustomization::SetTemporarySkin(const SkinnedMeshRenderer& skinnedMeshRenderer, bool kosichka) {
    if (SceneObject* pigtail = pigtailObject.get()) pigtail->SetActive(kosichka);
    if (SkinnedMeshRenderer* target = charRenderer.get()) SkinUtils::SetSkinMesh(skinnedMeshRenderer, *target);
}

void CharacterCustomization::ThrowOut(bool clearSecondaryWeaponSlot) {
    PlayerInventory* inventory = PlayerInventory::instance().get();
    if (!inventory) return;
    // When the default slot holds no weapon, nothing is thrown, yet the secondary slot is still
    // cleared if asked.
    if (auto* outfitWeapon = dynamic_cast<PlayerWeapon*>(inventory->GetDefaultWeaponSlot().GetItem()))
        ApplyWithThrow(*outfitWeapon);
    if (clearSecondaryWeaponSlot) inventory->ClearSecondaryWeaponSlot();
}

// Changes only what is worn now. Apply makes new copies, so call this after the weapon has been
// equipped.
void CharacterCustomization::DisableShadows() {
    if (SceneObject* pigtail = pigtailObject.get())
        if (MeshRenderer* renderer = pigtail->Get<MeshRenderer>()) renderer->castShadows = false;
    if (SkinnedMeshRenderer* body = charRenderer.get()) body->castShadows = false;
    if (WeaponSkinX* look = weaponSkin.get()) look->DisableShadows();
}

}  // namespace tf
