#pragma once

#include "engine/scene/component.h"

namespace tf {

class SceneObject;
class SkinnedMeshRenderer;

/// Moving a skinned body from one character to another.
class SkinUtils {
public:
    /// The target takes the source's mesh, its material, and bones of the same names found under
    /// the target's root bone. The material always comes along: `setMaterial` is kept for callers
    /// and has no effect.
    static void SetSkinMesh(const SkinnedMeshRenderer& sourceRenderer, SkinnedMeshRenderer& targetRenderer,
                            bool setMaterial = true);
};

/// A character that can change body (the guards that the disguise strips).
class SkinTransferer : public Component {
public:
    static void Describe(Type<SkinTransferer>& type);

    /// Puts the first skinned body under `skin` onto this character.
    void ApplySkin(SceneObject& skin);
    void ApplySkin(const SkinnedMeshRenderer& skinnedMeshRenderer);
    SkinnedMeshRenderer* GetCurrentSkin() const;

    Ref<SkinnedMeshRenderer> currentMeshRenderer;
    Ref<SceneObject> newSkinOnWake;

protected:
    void OnCreate() override;
};

}  // namespace tf
