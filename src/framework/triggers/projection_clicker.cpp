/*
 * Projects the first touch through the main camera onto the surfaces under it and publishes the
 * resulting 2D point. Each frame reads the touches once, writes the point to the shared variable,
 * then raises the begin or end trigger for each touch in that phase. The variable is written
 * first, so callbacks of those triggers already find this frame's point in it. The camera is taken
 * once at start, and the frame step does nothing without it.
 */
#include "framework/triggers/projection_clicker.h"

#include "engine/core/codec.h"
#include "engine/core/color.h"
#include "engine/core/type.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/scene/scene_object.h"
#include "framework/input/input_helper.h"
#include "framework/triggers/trigger.h"
#include "framework/variables/variables.h"

#include <stdexcept>

namespace tf {

void ProjectionClicker::Describe(Type<ProjectionClicker>& type) {
    type.Field("axis", &ProjectionClicker::axis);
    type.Field("planeMask", &ProjectionClicker::planeMask);
    type.Field("distance0", &ProjectionClicker::distance0);
    type.Field("distanceMax", &ProjectionClicker::distanceMax);
    type.Field("onBegan", &ProjectionClicker::onBegan);
    type.Field("onEnded", &ProjectionClicker::onEnded);
    type.Field("cursorTarget", &ProjectionClicker::cursorTarget).Required();
}

void ProjectionClicker::OnStart() {
    _camera = Camera::main();
    if (!_camera) throw std::logic_error("ProjectionClicker on " + object().name() + " needs a main camera");
}

glm::vec3 ProjectionClicker::WorldPos(const std::vector<Touch>& touches, float distance) const {
    if (touches.empty()) return glm::vec3(0);
    return _camera->ScreenToWorldPoint(glm::vec3(touches.front().position, distance));
}

// Casts from the touch's point at depth `distance0` towards its point at depth `distanceMax`. A
// miss returns (0, 0), the same value as a real hit at the origin, so callers cannot tell the two
// apart.
glm::vec2 ProjectionClicker::CursorPos(const std::vector<Touch>& touches) const {
    if (touches.empty()) return glm::vec2(0);  // no finger, no ray
    const glm::vec3 start = WorldPos(touches, distance0);
    const glm::vec3 end = WorldPos(touches, distanceMax);
    RaycastHit hit;
    if (!Physics::Raycast(start, end - start, hit, distanceMax - distance0, planeMask)) {
        DebugLines::Draw(start, end, Color::kCyan);
        return glm::vec2(0);
    }
    DebugLines::Draw(start, hit.point, Color::kRed);
    DebugLines::Draw(hit.point, end, Color::kCyan);
    // A hit at (3, 5, 7) gives (3, 5) for `XY` and (3, 7) otherwise; `Cam_Perpendicular` therefore
    // shares the XZ result here and differs only in what the triggers carry.
    return axis == Axis::XY ? glm::vec2(hit.point.x, hit.point.y) : glm::vec2(hit.point.x, hit.point.z);
}

glm::vec3 ProjectionClicker::GetCursorWorldPos(float distance) {
    return WorldPos(InputHelper::GetTouches(), distance);
}

glm::vec2 ProjectionClicker::GetCursorPos() {
    return CursorPos(InputHelper::GetTouches());
}

void ProjectionClicker::OnFrame() {
    if (!_camera) return;  // reported at start
    // One reading of the fingers a frame, so that the mouse's touch is stepped once.
    const std::vector<Touch> touches = InputHelper::GetTouches();
    cursorTarget->SetValue(CursorPos(touches));
    for (const Touch& touch : touches) {
        // Touches in other phases, and phases whose trigger is unassigned, both end up as null and
        // are skipped below.
        Vector2Trigger* trigger = touch.phase == TouchPhase::Began   ? onBegan.get()
                                  : touch.phase == TouchPhase::Ended ? onEnded.get()
                                                                     : nullptr;
        if (!trigger) continue;
        // The other axes always carry the first touch's point.
        trigger->Raise(this, axis == Axis::Cam_Perpendicular ? touch.position : CursorPos(touches));
    }
}

}  // namespace tf
