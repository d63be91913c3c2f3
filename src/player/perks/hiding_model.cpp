/*
 * Swaps the agent's body for a random prop and back. Hide shows the prop with an elastic pop,
 * gives it a mesh and material from meshInfos and hides the weapon; Unhide takes the prop away and
 * shows the weapon again. The hidden flag ties them to the weapon switch button, whose handler
 * hides the weapon again while the prop is up. OnCreate has to run before Hide, since it records
 * the scale the pop returns to. Two debug preferences change what Unhide does to the body, the
 * constraint and the puff.
 */
#include "player/perks/hiding_model.h"

#include "engine/animation/rotation_constraint.h"
#include "engine/animation/skinned_mesh.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/random.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "framework/dlog.h"
#include "player/character/character_customization.h"
#include "player/character/game_connector.h"
#include "player/character/skin_utils.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_game_menu.h"

namespace tf {
namespace {
constexpr float kPopFromScale = 0.4f;  // share of the prop's size it pops in from
constexpr float kPopTime = 0.5f;       // seconds
constexpr float kPopAmplitude = 1.1f;
constexpr float kPopPeriod = 0.4f;
// Default for both debug preferences, so an unset key and a stored -1 mean the same.
constexpr int kNoDebugChoice = -1;

CharacterCustomization* Look() {
    return GameConnector::instance() ? GameConnector::PlayerCustomization() : nullptr;
}
}  // namespace

void HidingMeshInfo::Describe(Type<HidingMeshInfo>& type) {
    type.Field("mesh", &HidingMeshInfo::mesh).Required();
    // Optional, unlike the mesh; Hide has a branch for an entry without a material.
    type.Field("material", &HidingMeshInfo::material);
}

void HidingModel::Describe(Type<HidingModel>& type) {
    type.Field("meshInfos", &HidingModel::meshInfos);
    type.Field("meshRenderer", &HidingModel::meshRenderer).Required();
    type.Field("meshFilter", &HidingModel::meshFilter).Required();
    type.Field("vfx", &HidingModel::vfx);
    type.Field("currentSMR", &HidingModel::currentSMR);
    type.Field("characterSkinnedMeshRenderer", &HidingModel::characterSkinnedMeshRenderer);
    type.Field("currModel", &HidingModel::currModel);
    type.Field("rotationConstraintProto", &HidingModel::rotationConstraintProto);
}

void HidingModel::OnCreate() {
    // One axis stands for all three, so the prop is expected to be scaled evenly. It must be read
    // before Hide first shrinks the transform.
    originalScale = transform().localScale().x;
    // A sleeping copy of the body template, for the debug panel's return to the plain body.
    SkinnedMeshRenderer* body = currentSMR.get();
    // Both are needed: the model to copy, and the body to tell which parent the copy goes under.
    // If either is missing there is no copy, and Unhide skips the return to the plain body.
    if (SkinnedMeshRenderer* model = characterSkinnedMeshRenderer.get(); model && body) {
        Transform* parent = body->transform().parent();
        SceneObject::CloneOptions options;
        options.parent = parent;
        options.scene = &object().scene();
        SceneObject& copy = SceneObject::Instantiate(model->object(), options);
        // Kept for Unhide, which uses this renderer as the source when it resets the body's skin.
        originalSkinnedMeshRenderer = copy.GetInChildren<SkinnedMeshRenderer>(true);
        copy.SetActive(false);
    }
}

void HidingModel::OnStart() {
    if (UIGameMenu* menu = UIConnector::GetGameMenu())
        menu->EventSwitchWeaponButtonPressed.Add(*this, [this] { OnWeaponSwitch(); });
}

void HidingModel::Hide() {
    hidden = true;
    // A pop from an earlier Hide may still be running and would fight the new one over the scale.
    Tweens::Kill(transform());
    // For an original scale of 1.5 the prop starts at 0.6 and springs to 1.5 in half a second.
    // Starting from the recorded scale, not the current one, keeps repeated calls from shrinking
    // it further.
    transform().SetLocalScale(glm::vec3(kPopFromScale * originalScale));
    TweenOptions pop;
    pop.ease = Ease::OutElastic;
    pop.amplitude = kPopAmplitude;
    pop.period = kPopPeriod;
    Tween::Scale(transform(), originalScale, kPopTime, pop);

    if (MeshRenderer* prop = meshRenderer.get()) prop->SetEnabled(true);
    if (SkinnedMeshRenderer* body = currentSMR.get()) body->SetEnabled(false);
    if (ParticleSystem* puff = vfx.get()) {
        // The perk handler has just switched off every renderer of the agent, the puff's among them.
        puff->SetEnabled(true);
        puff->Play();
    }
    // With an empty list the prop keeps the mesh and material it already has.
    if (!meshInfos.empty()) {
        // One entry supplies both mesh and material, so they match. Passing the size relies on
        // Range leaving out its upper bound: three entries must give 0, 1 or 2.
        const HidingMeshInfo& info = meshInfos[static_cast<std::size_t>(
            Application::Get().random().Range(0, static_cast<int>(meshInfos.size())))];
        // A prop listed without a material keeps the look its model brings.
        if (MeshRenderer* prop = meshRenderer.get()) {
            if (Material* material = info.material.get())
                prop->SetSharedMaterial(material);
            else
                prop->SetSharedMaterials({});
        }
        if (MeshFilter* filter = meshFilter.get()) filter->SetSharedMesh(info.mesh.get());
    }
    if (CharacterCustomization* look = Look()) look->HideWeapon(true);
    DLog::Log({DLog::Level::Normal, this, "Perks"}, "Hide!");
}

void HidingModel::Unhide() {
    // Cleared first, so that a weapon switch from now on no longer hides the weapon.
    hidden = false;
    if (CharacterCustomization* look = Look()) look->HideWeapon(false);

    PrefStore& prefs = Application::Get().prefs();
    const int modelIndex = prefs.GetInt(PREF_DEBUG_MODEL_INDEX, kNoDebugChoice);
    const int skinIndex = prefs.GetInt(PREF_DEBUG_SKIN_INDEX, kNoDebugChoice);
    // The number itself is not used here; any choice other than -1 puts the plain body's skin back
    // on the current renderer.
    if (skinIndex != kNoDebugChoice)
        if (SkinnedMeshRenderer* original = originalSkinnedMeshRenderer.get())
            if (SkinnedMeshRenderer* body = currentSMR.get()) SkinUtils::SetSkinMesh(*original, *body, false);
    // A debug model choice also undoes the constraint made by AddRotationConstraint.
    if (modelIndex != kNoDebugChoice) RemoveRotationConstraint();
    if (modelIndex == kNoDebugChoice && skinIndex == kNoDebugChoice)
        if (ParticleSystem* puff = vfx.get()) puff->Play();

    if (MeshRenderer* prop = meshRenderer.get()) prop->SetEnabled(false);
    // Destroyed and forgotten together, so a second Unhide finds nothing to destroy.
    if (SceneObject* model = currModel.get()) {
        SceneObject::Destroy(*model);
        currModel = nullptr;
    }
    DLog::Log({DLog::Level::Normal, this, "Perks"}, "Unhide!");
}

void HidingModel::OnWeaponSwitch() {
    // Switching equips a fresh weapon, which would show in the prop's place.
    if (!hidden) return;
    // Hides whatever weapon is current after the switch; Unhide is what shows it again.
    if (CharacterCustomization* look = Look()) look->HideWeapon(true);
}

void HidingModel::RemoveRotationConstraint() {
    RotationConstraint* constraint = object().Get<RotationConstraint>();
    // Without a constraint there is nothing to undo, so repeated calls do no harm.
    if (!constraint) return;
    SceneObject::Destroy(*constraint);
    // The proto exists only as the constraint's source, so it goes along with it.
    if (SceneObject* proto = rotationConstraintProto.get()) SceneObject::Destroy(*proto);
    rotationConstraintProto = nullptr;
}

void HidingModel::AddRotationConstraint() {
    SceneObject& proto = SceneObject::Create("RotationConstraintProto", object().scene());
    // The identity rotation, w first. As the constraint's source it holds the prop to a fixed
    // orientation while the agent turns.
    proto.transform().SetRotation(glm::quat(1, 0, 0, 0));
    // This is the single reference to the proto, and RemoveRotationConstraint needs it for
    // cleaning up. Remove an existing constraint before adding another, or the earlier proto can
    // no longer be reached from here.
    rotationConstraintProto = &proto;
    RotationConstraint& constraint = object().Add<RotationConstraint>();
    constraint.AddSource(proto.transform());
    // Switched on last, once the source is in place.
    constraint.SetConstraintActive(true);
}

}  // namespace tf
