#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"

#include <optional>
#include <vector>

namespace tf {

/// The one place touch-driven code reads the fingers from, so that it also runs with a mouse:
/// while no finger is down, the left mouse button acts as finger 0. Scenes may carry it as a
/// component, but it keeps no state of its own and every operation is static.
class InputHelper : public Component {
public:
    static void Describe(Type<InputHelper>& type);

    /// This frame's touches, or the mouse's touch when there are none. Each call steps the mouse
    /// touch, so a second call in one frame reports the same phase but no movement.
    static std::vector<Touch> GetTouches();
    /// Logs how many touches began this frame.
    static void LogTouches();

    /// The mouse touch being followed across frames; none while the button is up.
    static const std::optional<Touch>& lastFakeTouch();
};

}  // namespace tf
