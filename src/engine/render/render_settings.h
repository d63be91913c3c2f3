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

    Color ambientSkyColor{0.52f, 0.56f, 0.64f, 1};
    Color ambientEquatorColor{0.42f, 0.42f, 0.45f, 1};
    Color ambientGroundColor{0.28f, 0.26f, 0.25f, 1};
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
