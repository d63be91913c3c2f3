#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace tf {

class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class SkinnedMeshRenderer;

/// One prop the agent may turn into.
struct HidingMeshInfo {
    static void Describe(Type<HidingMeshInfo>& type);

    Ref<Mesh> mesh;
    Ref<Material> material;
};

/// The prop shown in place of the agent's body while it hides: a child model that pops in with a
/// puff, drawn at random from a list of props each time.
class HidingModel : public Component {
public:
    static void Describe(Type<HidingModel>& type);

    /// The store's keys of the debug panel's choice of prop and skin; -1 when none is chosen.
    static constexpr const char* PREF_DEBUG_MODEL_INDEX = "dbgStealthPerkModelIndex";
    static constexpr const char* PREF_DEBUG_SKIN_INDEX = "dbgStealthPerkSkinIndex";

    void Hide();
    void Unhide();
    void RemoveRotationConstraint();
    /// Keeps the prop upright whichever way the agent turns.
    void AddRotationConstraint();

    std::vector<HidingMeshInfo> meshInfos;  // the props to pick from
    Ref<MeshRenderer> meshRenderer;
    Ref<MeshFilter> meshFilter;
    Ref<ParticleSystem> vfx;                                // the puff on hiding and showing
    Ref<SkinnedMeshRenderer> currentSMR;                    // the body drawn while the agent is seen
    Ref<SkinnedMeshRenderer> characterSkinnedMeshRenderer;  // the body template's renderer
    bool hidden = false;
    float originalScale = 1;
    Ref<SkinnedMeshRenderer> originalSkinnedMeshRenderer;  // a sleeping copy of the body template
    Ref<SceneObject> currModel;
    Ref<SceneObject> rotationConstraintProto;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void OnWeaponSwitch();
};

}  // namespace tf
