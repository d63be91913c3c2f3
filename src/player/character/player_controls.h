#pragma once

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "framework/variables/variable_reference.h"

#include <glm/glm.hpp>

#include <optional>

namespace tf {

class Camera;

/// Steering with one finger anywhere on the screen: where the finger went down is the stick's
/// centre, the drag gives the direction (turned with the view) and its length the speed. It writes
/// the shared stick direction and speed factor that the body reads every physics step.
class PlayerControls2 : public Component {
public:
    static void Describe(Type<PlayerControls2>& type);

    float minRad = 0.01f;           // screen widths: a fresh drag shorter than this does not move the agent
    float maxRad = 0.12f;           // screen widths: the drag that gives full speed
    float lerpPower = 12;           // per second: how fast the stick value turns to its target
    Ref<Vector2Variable> stick;     // the shared stick direction the body reads
    Ref<Vector2Variable> magnetic;  // the pull toward the nearest enemy, written by the attack
    FloatReference slowF;           // the shared speed factor, 0 to 1

    bool holding = false;
    glm::vec2 prevPos{0};  // the touch-down point, in screen widths
    glm::vec2 rawStick{0};
    glm::vec2 tarStick{0};
    bool cameOut = true;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    /// The first touch in screen widths from the bottom left, or zero without one.
    glm::vec2 GetTouch() const;
    void ClickUpdate();
    glm::vec2 GetStick();

    Ref<Camera> _camera;
    std::optional<Touch> frameTouch_;  // the first touch of this frame, read once
};

}  // namespace tf
