#include "player/character/skin_utils.h"

#include "engine/animation/skinned_mesh.h"
#include "engine/core/codec.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

#include <string>
#include <vector>

namespace tf {
namespace {
Transform* FindActive(Transform& at, const std::string& name) {
    if (at.object().name() == name) return &at;
    for (Transform* child : at.children())
        if (child->object().activeSelf())
            if (Transform* found = FindActive(*child, name)) return found;
    return nullptr;
}
}  // namespace

void SkinUtils::SetSkinMesh(const SkinnedMeshRenderer& sourceRenderer, SkinnedMeshRenderer& targetRenderer, bool) {
    // The source may be asleep in a template, where its bones were never looked up: its mesh
    // names them, in the order of its bind poses.
    std::vector<std::string> names;
    for (const Ref<Transform>& bone : sourceRenderer.bones())
        names.push_back(bone ? bone->object().name() : std::string());
    if (names.empty())
        if (const Mesh* mesh = sourceRenderer.sharedMesh()) names = mesh->boneNames();

    Transform* root = targetRenderer.rootBone();
    if (!root) root = &targetRenderer.transform();
    std::vector<Ref<Transform>> bones;
    bones.reserve(names.size());
    for (const std::string& name : names) bones.emplace_back(name.empty() ? nullptr : FindActive(*root, name));

    targetRenderer.SetBones(std::move(bones));
    targetRenderer.SetSharedMesh(sourceRenderer.sharedMesh());
    // The body's own material is the first; any after it are overlays of the target's (the tint),
    // which stay.
    std::vector<Material*> materials = targetRenderer.sharedMaterials();
    if (materials.empty())
        materials.push_back(sourceRenderer.sharedMaterial());
    else
        materials.front() = sourceRenderer.sharedMaterial();
    targetRenderer.SetSharedMaterials(materials);
}

void SkinTransferer::Describe(Type<SkinTransferer>& type) {
    type.Field("currentMeshRenderer", &SkinTransferer::currentMeshRenderer);
    type.Field("newSkinOnWake", &SkinTransferer::newSkinOnWake);
}

SkinnedMeshRenderer* SkinTransferer::GetCurrentSkin() const {
    return currentMeshRenderer.get();
}

void SkinTransferer::OnCreate() {
    if (SceneObject* skin = newSkinOnWake.get()) ApplySkin(*skin);
}

void SkinTransferer::ApplySkin(SceneObject& skin) {
    if (SkinnedMeshRenderer* body = skin.GetInChildren<SkinnedMeshRenderer>(true)) ApplySkin(*body);
}

void SkinTransferer::ApplySkin(const SkinnedMeshRenderer& skinnedMeshRenderer) {
    if (SkinnedMeshRenderer* target = currentMeshRenderer.get()) SkinUtils::SetSkinMesh(skinnedMeshRenderer, *target);
}

}  // namespace tf
