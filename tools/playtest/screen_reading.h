#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace tf {
class Button;
}

namespace tf::playtest {

/// A button that a finger could press now, and where its middle is on the screen.
struct ShownButton {
    Button* button = nullptr;
    glm::vec2 screenPoint{0};
    int canvasOrder = 0;  // the sorting order of its canvas: higher lies on top
};

/// Every button on show that takes a press, topmost canvas first.
std::vector<ShownButton> ShownButtons();

}  // namespace tf::playtest
