#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"

#include <vector>

namespace tf {

class MeshRenderer;
class ParticleSystem;
class SceneObject;
class SkinnedMeshRenderer;
class SpriteRenderer;
template <class T>
class Type;

/// Hides parts of an enemy (a marker, a hat, a light) when it dies.
class DisableObjectsOnDeath : public Component {
public:
    static void Describe(Type<DisableObjectsOnDeath>& type);

    std::vector<Ref<SceneObject>> disabledObjects;

private:
    void OnStart() override;
};

/// Drops the silhouette material (the one that shows a figure behind walls) from a dead enemy's
/// body and gun, which keep their first two materials.
class DisableSilhouetteOnDeath : public Component {
public:
    static void Describe(Type<DisableSilhouetteOnDeath>& type);

    void SilhouetteDisable();

    Ref<SkinnedMeshRenderer> charRenderer;
    Ref<MeshRenderer> charGunRenderer;

private:
    void OnStart() override;
};

/// Plays a hit effect on every hurt; on death the effect is left behind where the enemy fell.
class EffectsOnDamage : public Component {
public:
    static void Describe(Type<EffectsOnDamage>& type);

    Ref<ParticleSystem> damageEffect;

private:
    void OnStart() override;
    void OnDamage();
    void OnDeath();
};

/// The blood decals of a level, which fade in one after another when the level starts.
class BloodStains : public Component {
public:
    static void Describe(Type<BloodStains>& type);

    std::vector<Ref<SpriteRenderer>> blood;

private:
    void OnStart() override;
    Routine AppearRoutine();
};

}  // namespace tf
