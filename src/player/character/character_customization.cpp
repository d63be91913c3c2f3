#include "player/character/character_customization.h"

#include "engine/animation/skinned_mesh.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/dlog.h"
#include "player/character/skin_utils.h"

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
    OutfitsManager* outfits = OutfitsManager::instance().get();
    if (!outfits) return;
    if (PlayerSkin* selected = outfits->GetSelectedSkin()) SetSkin(*selected);
    outfits->OnSkinChanged.Add(*this, [this](PlayerSkin& skin) { SetSkin(skin); });
}

void CharacterCustomization::SetSkin(PlayerSkin& skin) {
    if (SceneObject* pigtail = pigtailObject.get()) pigtail->SetActive(skin.kosichka);
    if (BodySkin* body = skin.bodySkin.get())
        if (SkinnedMeshRenderer* source = body->object().GetInChildren<SkinnedMeshRenderer>(true))
            if (SkinnedMeshRenderer* target = charRenderer.get()) SkinUtils::SetSkinMesh(*source, *target);
    UpdateWeapons(false);
}

void CharacterCustomization::UpdateWeapons(bool setSecondary) {
    Log::Error("UpdateWeapons ==== {}", setSecondary ? "True" : "False");
}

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

Transform* CharacterCustomization::GetRoot(BodyPart part) {
    for (const BodyPlace& place : places)
        if (place.bodyPart == part) {
            if (Transform* root = place.root.get()) return root;
            break;
        }
    DLog::Error({.context = this, .filter = {}}, "Don't have that body part!");
    return nullptr;
}

void CharacterCustomization::SetTemporarySkin(const SkinnedMeshRenderer& skinnedMeshRenderer, bool kosichka) {
    if (SceneObject* pigtail = pigtailObject.get()) pigtail->SetActive(kosichka);
    if (SkinnedMeshRenderer* target = charRenderer.get()) SkinUtils::SetSkinMesh(skinnedMeshRenderer, *target);
}

void CharacterCustomization::ThrowOut(bool) {}

void CharacterCustomization::DisableShadows() {
    if (SceneObject* pigtail = pigtailObject.get())
        if (MeshRenderer* renderer = pigtail->Get<MeshRenderer>()) renderer->castShadows = false;
    if (SkinnedMeshRenderer* body = charRenderer.get()) body->castShadows = false;
}

}  // namespace tf
