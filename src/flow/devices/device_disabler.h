#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace tf {

class Collider;
class Material;
class ParticleSystem;
class Renderer;
class SceneObject;
class Transform;

/// A floor button: when the agent steps on it, it sinks, its cables go dark and it switches off
/// every powered device it feeds, once and for good.
class DeviceDisabler : public Component {
public:
    static void Describe(Type<DeviceDisabler>& type);

    static constexpr float kPressedDepth = -0.15f;  // local height of the pressed button

    void AnimateButtonPress();
    void Disable();
    void TurnOffPowerEffect();

    std::vector<Ref<SceneObject>> disableTargets;
    float buttonAnimatePressDuration = 0.2f;  // seconds
    Ref<Transform> buttonTransform;
    Ref<Renderer> buttonRenderer;
    Ref<Material> buttonPowerOffMaterial;
    Ref<Transform> tubeRenderersPlaceholder;
    Ref<Renderer> mainTubeRenderer;
    Ref<Material> tubePowerOffMaterial;
    Ref<ParticleSystem> glowEffect;
    std::vector<Ref<Renderer>> tubeRenderers;
    Ref<Collider> _collider;

protected:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tf
