#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace tf {

enum class LightShadows { None, Hard, Soft };

/// The sun: a directional light shining along its object's forward, with its colour, strength and
/// shadows. The first enabled light lights the scene.
class Light : public Component {
public:
    static void Describe(Type<Light>& type);

    ~Light() override;

    /// The enabled light that lights the scene, or nullptr.
    static Light* sun();

    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 0.55f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.75f;  // 0 leaves shade as bright as light, 1 leaves only the ambient light
    float shadowBias = 0.002f;     // depth offset in shadow-map units, against acne

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tf
