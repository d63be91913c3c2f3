#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

namespace tf::testing {
namespace {

class CameraFit : public AppTest {};

// A point at the edge of a 9:16 view stays at the edge on a taller screen once the camera keeps
// its width, and falls off the screen when it keeps its height.
TEST_F(CameraFit, ANarrowScreenKeepsTheWidthOfTheReferenceShape) {
    SceneObject& object = Make("Camera");
    Camera& camera = object.Add<Camera>();
    camera.fieldOfView = 60;
    const float halfWidthAt10 = 10 * std::tan(glm::radians(30.0f)) * (9.0f / 16);
    const glm::vec3 edge{halfWidthAt10, 0, 10};

    struct Case {
        glm::ivec2 screen;
        float keepWidthBelow;
        float expectedX;  // in the viewport, where 1 is the right edge
    };
    const Case cases[] = {
        {{540, 960}, 0, 1},                       // the reference shape itself
        {{540, 1260}, 9.0f / 16, 1},              // 9:21 keeps the width
        {{540, 1260}, 0, 0.5f + 0.5f * 1.3125f},  // 9:21 keeping the height: the edge lies outside
        {{720, 960}, 9.0f / 16, 0.875f},          // wider than the reference: nothing changes
    };
    for (const Case& c : cases) {
        app().input().SetScreenSize(c.screen);
        camera.keepWidthBelowAspect = c.keepWidthBelow;
        EXPECT_NEAR(camera.WorldToViewportPoint(edge).x, c.expectedX, 1e-3f)
            << c.screen.x << "x" << c.screen.y << " keeping the width below " << c.keepWidthBelow;
    }
}

}  // namespace
}  // namespace tf::testing
