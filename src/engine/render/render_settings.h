#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace tf {

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// The light and fog that the whole scene shares: ambient light from three colours (sky above,
/// equator at the horizon, ground below) and distance fog.
struct RenderSettings {
    static void Describe(Type<RenderSettings>& type);

    /// The values in force for this run.
    static RenderSettings& current();

    // With the sun's default strength, a face turned up to it comes out near its own colour.
    Color ambientSkyColor{0.58f, 0.62f, 0.70f, 1};
    Color ambientEquatorColor{0.48f, 0.49f, 0.53f, 1};
    Color ambientGroundColor{0.32f, 0.31f, 0.33f, 1};
    float ambientIntensity = 1;
    bool fog = true;
    Color fogColor{0.80f, 0.85f, 0.90f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;     // exponential modes
    float fogStartDistance = 20;  // linear mode, units from the camera
    float fogEndDistance = 80;
};

/// Puts a scene's light and fog into force when its object wakes; content places one per scene.
class SceneRenderSettings : public Component {
public:
    static void Describe(Type<SceneRenderSettings>& type);

    RenderSettings settings;

protected:
    void OnCreate() override;
};

}  // namespace tf
