/*
 * Finds where the four corners of the main camera's view hit the world and lays the child objects
 * along the lines between those points. OnCreate first casts one ray per corner, then places the
 * children in order, so later camera movement does not shift them.
 */
#include "framework/bindings/set_borders.h"

#include "engine/core/codec.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/type.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <array>
#include <stdexcept>

namespace tf {
namespace {

constexpr float kNearDepth = 1;
constexpr float kFarDepth = 100;
constexpr float kTilt = 30;  // degrees about each border's own x axis
constexpr int kBorders = 4;

}  // namespace

void SetBorders::Describe(Type<SetBorders>& type) {
    type.Field("planeMask", &SetBorders::planeMask);
}

void SetBorders::OnCreate() {
    const Camera* camera = Camera::main();
    // There is no view to measure without a main camera, so creation fails with the object's name
    // in the message.
    if (!camera) throw std::logic_error("SetBorders on " + object().name() + " needs a main camera");

    // The view's corners, bottom left first and then round against the clock, where they meet the
    // surfaces; a corner that meets none lies at the origin.
    constexpr std::array<glm::vec2, kBorders> kViewport{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    std::array<glm::vec3, kBorders> corners{};
    for (int k = 0; k < kBorders; ++k) {
        const glm::vec3 nearPoint = camera->ViewportToWorldPoint(glm::vec3(kViewport[k], kNearDepth));
        const glm::vec3 farPoint = camera->ViewportToWorldPoint(glm::vec3(kViewport[k], kFarDepth));
        DebugLines::Draw(nearPoint, farPoint, Color::kCyan, 1);
        RaycastHit hit;
        const glm::vec3 ray = farPoint - nearPoint;
        // The ray stops at the far point, so a surface deeper than kFarDepth counts as a miss.
        corners[k] = Physics::Raycast(nearPoint, ray, hit, glm::length(ray), planeMask) ? hit.point : glm::vec3(0);
        DebugLines::Draw(nearPoint, farPoint, Color::kCyan, 0);
        DebugLines::Draw(corners[k], corners[k] + glm::vec3(0, 0, 100), Color::kRed, 2);
    }

    Transform& own = transform();
    for (int k = 0; k < kBorders && static_cast<std::size_t>(k) < own.childCount(); ++k) {
        Transform& border = own.GetChild(static_cast<std::size_t>(k));
        const glm::vec3 p = corners[k];
        // The modulo closes the loop: for k = 3 the next corner is 0, which gives the left edge.
        const glm::vec3 q = corners[(k + 1) % kBorders];
        const glm::vec3 edge = q - p;
        border.SetPosition((p + q) * 0.5f);
        // The turn about z comes from the edge's x and y alone; an edge of (0, 5, 0) gives 90
        // degrees. The tilt is applied in the border's own frame, about the edge.
        border.SetRotation(AngleAxis(std::atan2(edge.y, edge.x) * kRad2Deg, {0, 0, 1}) * AngleAxis(kTilt, {1, 0, 0}));
        const glm::vec3 size = border.localScale();
        border.SetLocalScale({2 * glm::length(edge), size.y, size.z});
        // Shifts the border by half a unit down its own y axis. TransformPoint uses the position,
        // rotation and scale set above, so this has to come last.
        border.SetPosition(border.TransformPoint({0, -0.5f, 0}));
    }
}

}  // namespace tf
