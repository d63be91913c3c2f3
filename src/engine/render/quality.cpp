/*
 * Turns a quality level into its set of shadow and smoothing values, which the render service
 * compares with its last copy before each frame.
 */
#include "engine/render/quality.h"

namespace tf {

QualityLevelSettings QualitySettings::ForLevel(Quality level) {
    // Starts from the struct's defaults; shadows is set in no case, so it stays true at each
    // level.
    QualityLevelSettings settings;
    switch (level) {
        case Quality::Low:
            settings.shadowMapSize = 512;
            settings.shadowDistance = 25;
            settings.shadowTaps = 1;
            settings.antiAliasing = 1;
            break;
        case Quality::Medium:
            settings.shadowMapSize = 1024;
            settings.shadowDistance = 30;
            settings.shadowTaps = 2;
            settings.antiAliasing = 1;
            break;
        case Quality::High:
            settings.shadowMapSize = 2048;
            settings.shadowDistance = 40;
            settings.shadowTaps = 9;
            settings.antiAliasing = 4;
            break;
    }
    return settings;
}

QualityLevelSettings QualitySettings::Current() {
    return ForLevel(Application::Exists() ? Application::Get().quality() : Quality::Medium);
}

}  // namespace tf
