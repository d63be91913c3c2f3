#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tf {

class Material;
class MeshRenderer;
class ParticleSystem;

/// A key lying in the level: it spins and blinks until the agent's key carrier walks into it.
class KeyPickup : public Component {
public:
    static void Describe(Type<KeyPickup>& type);

    static constexpr float kSweepStep = 0.33f;  // s per step of the blink
    static constexpr int kSweepEvery = 8;       // one sweep in this many steps

    float rotationSpeed = 80;  // degrees a second about the vertical
    Ref<ParticleSystem> pickupAnim;
    Ref<ParticleSystem> keyGlow;
    Ref<MeshRenderer> mr;
    Ref<Material> blinkMat;
    float ang = 0;  // degrees

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Ref<Material> ownBlink_;
    double levelTime_ = 0;
};

}  // namespace tf
