/*
 * Feeds touches into the input and checks the points that a projection clicker writes to its
 * cursor variable and sends through its began and ended triggers. The fixture builds a slanted
 * camera, a floor and a clicker described in YAML, plus a listener that stores each position
 * carried by the triggers. Expected floor points come from the camera's geometry and not from the
 * colliders, so the two results are independent. A fed touch is checked only after a frame has
 * run.
 */
#include "framework/triggers/projection_clicker.h"

#include "engine/application.h"
#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/framework_fixture.h"
#include "framework/triggers/trigger.h"
#include "framework/variables/variables.h"

#include <gtest/gtest.h>

#include <vector>

namespace tf {
namespace {

/// Keeps the positions that the touch triggers carried.
class Taps : public Component {
public:
    // The callback receives no argument, so the position is read from the trigger during the call.
    // Two touches beginning in one frame raise the same trigger twice, and reading later would
    // miss the first.
    void Began() { began.push_back(beganTrigger->Position()); }
    void Ended() { ended.push_back(endedTrigger->Position()); }
    Vector2Trigger* beganTrigger = nullptr;
    Vector2Trigger* endedTrigger = nullptr;
    std::vector<glm::vec2> began, ended;
};

class ProjectionClickerTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The asset files must exist before the clicker's description and the loads below refer to
        // them by path.
        WriteContent("variables/cursor.yaml", "type: Vector2Variable");
        WriteContent("triggers/began.yaml", "type: Vector2Trigger");
        WriteContent("triggers/ended.yaml", "type: Vector2Trigger");
        // A camera above the floor, looking down at it at a slant.
        SceneObject& eye = Make("Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 10, -6});
        eye.transform().SetRotation(Euler(60, 0, 0));
        camera = &eye.Add<Camera>();
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height
        // FloorUnder works with. Layer 5 matches the clicker's planeMask, as 1 << 5 is 32.
        Spawn("{name: Floor, layer: 5, position: [0, -0.5, 0], components: [{type: BoxCollider, size: [12, 1, 12]}]}");
        clicker = Spawn(R"(
            name: Clicker
            components:
              - {type: ProjectionClicker, planeMask: 32, distanceMax: 50, cursorTarget: variables/cursor,
                 onBegan: triggers/began, onEnded: triggers/ended}
        )")
                      .Get<ProjectionClicker>();
        taps = &Make("Taps").Add<Taps>();
        taps->beganTrigger = &Assets::Load<Vector2Trigger>("triggers/began");
        taps->endedTrigger = &Assets::Load<Vector2Trigger>("triggers/ended");
        taps->beganTrigger->AddCallback(*taps, &Taps::Began);
        taps->endedTrigger->AddCallback(*taps, &Taps::Ended);
        Step();
    }
    /// Where the view through a screen point meets the floor's top (y = 0), as (x, z).
    glm::vec2 FloorUnder(glm::vec2 screen) const {
        // Two depths give two points on the view ray. With heights 9 and 8 the factor is 9 / (9 -
        // 8) = 9, and nine steps down from 9 reach 0. The ray must not be level, or the divisor is
        // 0, and the floor's edges are not considered.
        const glm::vec3 a = camera->ScreenToWorldPoint(glm::vec3(screen, 1));
        const glm::vec3 b = camera->ScreenToWorldPoint(glm::vec3(screen, 2));
        const glm::vec3 at = a + (b - a) * (a.y / (a.y - b.y));
        return {at.x, at.z};
    }
    glm::vec2 Cursor() { return Assets::Load<Vector2Variable>("variables/cursor").Value(); }
    void Finger(int id, glm::vec2 at, TouchPhase phase) { app().input().FeedTouch(id, at, phase); }

    Camera* camera = nullptr;
    ProjectionClicker* clicker = nullptr;
    Taps* taps = nullptr;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(ProjectionClickerTest, TheFirstTouchIsKeptAsTheFloorPointUnderIt) {
    const glm::vec2 at(400, 300);
    Finger(0, at, TouchPhase::Began);
    Step();
    ExpectNear(Cursor(), FloorUnder(at));
    ASSERT_EQ(taps->began.size(), 1u);
    ExpectNear(taps->began[0], FloorUnder(at));

    Finger(0, at, TouchPhase::Ended);
    Step();
    ASSERT_EQ(taps->ended.size(), 1u);
    // The cursor is read one frame after the end is reported, when the touch no longer exists.
    Step();
    ExpectNear(Cursor(), glm::vec2(0));  // no touch

    // Looking over the floor's edge finds no surface.
    Finger(0, {270, 959}, TouchPhase::Began);
    Step();
    // A miss gives the same zero as having no touch, so the cursor's value alone cannot tell them
    // apart.
    ExpectNear(Cursor(), glm::vec2(0));
    Finger(0, {270, 959}, TouchPhase::Ended);
    Step();
}

TEST_F(ProjectionClickerTest, EachBeginningTouchRaisesWithTheFirstTouchsPointOrItsOwnScreenPoint) {
    const glm::vec2 first(200, 200), second(350, 400);
    Finger(0, first, TouchPhase::Began);
    Finger(1, second, TouchPhase::Began);
    Step();
    ASSERT_EQ(taps->began.size(), 2u);
    ExpectNear(taps->began[0], FloorUnder(first));
    ExpectNear(taps->began[1], FloorUnder(first));
    Finger(0, first, TouchPhase::Ended);
    Finger(1, second, TouchPhase::Ended);
    Step();

    // In this mode the triggers carry each touch's raw screen point, while the cursor goes on
    // holding the first touch's floor point. The earlier two raises are still in the list, so the
    // new ones are at 2 and 3.
    clicker->axis = ProjectionClicker::Axis::Cam_Perpendicular;
    Finger(0, first, TouchPhase::Began);
    Finger(1, second, TouchPhase::Began);
    Step();
    ASSERT_EQ(taps->began.size(), 4u);
    ExpectNear(taps->began[2], first);
    ExpectNear(taps->began[3], second);
    ExpectNear(Cursor(), FloorUnder(first));

    // The second cursor component now holds the world's y instead of z. The first touch is still
    // down, so one more frame is enough to update it.
    clicker->axis = ProjectionClicker::Axis::XY;
    Step();
    EXPECT_NEAR(Cursor().y, 0, 1e-3f) << "the floor's height";
}

}  // namespace
}  // namespace tf
