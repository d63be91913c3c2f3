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
    /// The renderer calls these each frame: once the lines are drawn, and at the frame's end to drop
    /// those whose time is up (lines drawn after the frame's drawing wait for the next one).
    static void MarkShown();
    static void EndFrame();
};

}  // namespace tf
