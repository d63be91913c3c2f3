#pragma once

#include "enemies/damage/targetable.h"
#include "engine/physics/layers.h"
#include "flow/world/breakable.h"

#include <vector>

namespace tf {

class ParticleSystem;
class Rigidbody;
class Transform;

/// A red barrel that goes off when struck, shot, blown up or hit by a falling body: it bursts,
/// breaks what is near (other barrels a moment later, so that a row goes off in a chain), hurts
/// the guards around it and makes those further off come to look. It never hurts the agent.
class ExplosiveBarrel : public Breakable, public ITargetable {
public:
    static void Describe(Type<ExplosiveBarrel>& type);

    void BreakVirtual(glm::vec3 pos, glm::vec3 impulse) override;
    bool ShouldBreak(BreakSource source) override;
    /// A weapon's blow: the barrel breaks where it stands.
    void Hit(float damage, glm::vec3 hitDirection, glm::vec3 impulse) override;

    /// Adds `impulse` to the barrel's speed at once.
    void Push(glm::vec3 impulse);
    void Explode();
    /// Breaks the barrel near the world's origin; a developer's aid.
    void fakebreak();

    bool movable = false;  // a barrel never gives way to the living anyway
    float power = 1;       // multiplier of the pieces' push
    Ref<Transform> brokenParent;
    Ref<Transform> clear;
    Ref<ParticleSystem> explosionEffect;
    float explosionBreakRadius = 3;  // units
    LayerMask explosionBreakMask{kAllLayers};
    float explosionDmgRadius = 3;      // units
    float explosionChainDelay = 0.2f;  // seconds before a neighbouring barrel goes off
    float explosionImpulse = 5;        // push handed to each broken neighbour
    float explosionPushImpulse = 3;    // speed given at once to a neighbouring barrel
    float myPiecesFlySpeed = 4;        // weight of the pieces' outward and upward kick
    float explosionHeardRadius = 12;   // units

    Ref<Rigidbody> _rb;
    std::vector<Ref<Rigidbody>> brokenParts;

    static constexpr float kEffectLife = 2;  // seconds

protected:
    void OnCreate() override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace tf
