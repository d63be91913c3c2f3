#pragma once

#include "engine/input/input.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class Camera;
class Vector2Trigger;
class Vector2Variable;

/// Turns the first touch into a point on the surfaces under it: keeps a shared 2D variable at that
/// point every frame, and raises a trigger whenever a touch begins or ends.
class ProjectionClicker : public Component {
public:
    /// Which coordinates of the point make the 2D result; with `Cam_Perpendicular` the triggers
    /// carry the touch's own screen position instead.
    enum class Axis { XY = 0, XZ = 1, Cam_Perpendicular = 2 };

    static void Describe(Type<ProjectionClicker>& type);

    /// The first touch projected on the surfaces of `planeMask`; (0, 0) without a touch or a surface.
    glm::vec2 GetCursorPos();
    /// The first touch's screen point at `distance` in front of the camera; zero without a touch.
    glm::vec3 GetCursorWorldPos(float distance);

    Axis axis = Axis::XZ;
    LayerMask planeMask{kDefaultRaycastLayers};
    float distance0 = 0;      // depth in front of the camera where the projection starts, units
    float distanceMax = 100;  // depth where it ends
    Ref<Vector2Trigger> onBegan;
    Ref<Vector2Trigger> onEnded;
    Ref<Vector2Variable> cursorTarget;

protected:
    /// Takes the main camera.
    void OnStart() override;
    void OnFrame() override;

private:
    glm::vec3 WorldPos(const std::vector<Touch>& touches, float distance) const;
    glm::vec2 CursorPos(const std::vector<Touch>& touches) const;

    Ref<Camera> _camera;
};

}  // namespace tf
