#pragma once

#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "flow/devices/powered.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class Collider;
class Material;
class MeshRenderer;
class SpriteRenderer;
class Transform;

/// One beam of a laser trap: a ray from its object along its forward axis, drawn by a model
/// stretched to the ray's length, so that the beam stops where a wall or the agent stands.
class LaserElement : public Component {
public:
    static void Describe(Type<LaserElement>& type);

    static constexpr float kOffLength = 0.01f;  // a switched-off beam, all but invisible

    void Init();
    /// Stretches the model to `len` world units whatever its parents' scale, and turns the glow
    /// toward the camera.
    void SetLaserLength(float len);
    /// Casts the beam's ray, fits the model to it and returns what it met, or none.
    Collider* GetCollisionAndUpdateLength();
    /// While the beam grows (`active`) or shrinks, scales its length by the share reached.
    void ApplyStateChanges(bool active, float activatedPercentage);

    float laserMaxLen = 10;             // units
    float referenceLaserLength = 3.5f;  // the model's length at local z-scale 1
    Ref<Transform> laserTransform;
    Ref<SpriteRenderer> glow;
    LayerMask collisionMask{kDefaultRaycastLayers};
    LayerMask noCharacterCollision{kDefaultRaycastLayers};  // used while the agent is down
};

/// A fan of laser beams that hurts the agent and raises the level's alarm when crossed. A floor
/// button switches it off for good; the jammer silences it while the agent is near. The wires
/// beside it glow while it works.
class LasersTrap : public Component, public IPowered, public IJammerable {
public:
    static void Describe(Type<LasersTrap>& type);

    void PowerOn() override;
    void PowerOff() override;
    void JamOn() override;
    void JamOff() override;

    /// Whether either cool-down has run out.
    bool ShouldCheck() const;
    void TimersUpdate(float delta);
    void UpdateLasers();
    void CharacterCollision(glm::vec3 impulse);
    void UpdateActivation();

    bool Working() const { return powered && !jammed; }

    float damagePeriod = 1;  // seconds between two hits on the agent
    float damageAmount = 1;  // health per hit, before the pack's factor
    float hitImpulse = 3;    // push of a hit along the beam
    std::vector<Ref<MeshRenderer>> deactivatedWires;
    Ref<Material> activatedMat;
    Ref<Material> deactivatedMat;
    std::vector<Ref<LaserElement>> lasers;
    float activateTime = 0.17f;  // seconds the beams take to grow or shrink
    float damagedTimer = 0;
    float alertedTimer = 0;
    bool powered = true;
    bool jammed = false;
    bool prevActive = true;
    float activatedPercentage = 0;
    bool alerts = true;  // read by nothing: the trap always both hurts and alarms
    bool damages = true;

    static constexpr float smallNumber = 0.001f;

protected:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace tf
