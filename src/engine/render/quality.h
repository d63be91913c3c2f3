#pragma once

#include "engine/application.h"

namespace tf {

/// What each quality level draws with.
struct QualityLevelSettings {
    bool shadows = true;
    int shadowMapSize = 1024;   // pixels each way
    float shadowDistance = 30;  // units from the camera that shadows reach
    int shadowTaps = 4;         // filtered samples per pixel that soften the shadow edge
    int antiAliasing = 1;       // samples per pixel
};

/// The drawing settings of the three quality levels: Low drops smoothing and most shadow detail.
class QualitySettings {
public:
    static QualityLevelSettings ForLevel(Quality level);
    /// The settings of the application's current level (Medium without an application).
    static QualityLevelSettings Current();
    /// Samples per pixel that render textures should use at the current level.
    static int antiAliasing() { return Current().antiAliasing; }
};

}  // namespace tf
