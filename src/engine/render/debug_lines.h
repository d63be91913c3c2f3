#pragma once

#include "engine/core/color.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

/// Straight lines for developers, shown for a while over the scene by the main camera. They are
/// kept and drawn only in a development run (`--debug`); otherwise drawing one does nothing.
class DebugLines {
public:
    struct Line {
        glm::vec3 start{0}, end{0};
        Color color;
        double until = 0;  // real seconds since start
        bool depthTest = true;
        bool shown = false;  // drawn at least once
    };

    /// A line from `start` to `end` for `duration` seconds (0: this frame only).
    static void Draw(glm::vec3 start, glm::vec3 end, Color color = Color::kWhite, float duration = 0,
                     bool depthTest = true);
    static bool enabled();

    static const std::vector<Line>& lines();
    /// Marks the lines as drawn and drops those whose time is up; the renderer calls it each frame.
    static void EndFrame();
};

}  // namespace tf
