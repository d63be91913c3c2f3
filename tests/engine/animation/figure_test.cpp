/*
 * Draws the shipped agent and guard from a steep game-like camera and checks the brightness of two
 * pixels: dark on the agent's chest and light just beside it. World points go through the camera
 * to find those pixels. When TF_TEST_SHOTS is set, three close-up pictures are drawn as well, with
 * no checks on them.
 */
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skinned_mesh.h"
#include "engine/content/asset.h"
#include "engine/content/templates.h"
#include "engine/core/math.h"
#include "engine/render/light.h"
#include "engine/render/render_fixture.h"
#include "engine/render/render_settings.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

using testing::Pixel;

/// The shipped figures drawn from near by and from the game's camera.
class Figures : public testing::RenderTest {
protected:
    void SetUp() override {
        // The picture size is set before the base SetUp runs; the sun is a scene object and is
        // made after it.
        size_ = {270, 480};
        RenderTest::SetUp();
        SceneObject& sun = Make("Sun");
        sun.transform().SetEulerAngles({50, -35, 0});
        sun.Add<Light>();
    }

    SceneObject& Place(const char* figure, glm::vec3 at, float yaw) {
        return SceneObject::Instantiate(Templates::Get(figure), at, Euler(0, yaw, 0));
    }

    Camera& GameCamera(glm::vec3 target) {
        SceneObject& object = Make("Camera");
        object.SetTag("MainCamera");
        object.transform().SetEulerAngles({54.7f, 0, 0});
        // Backing off 17 units along the camera's own forward keeps the target in the middle of
        // the view. The angles have to be set first, since forward follows from them.
        object.transform().SetPosition(target - object.transform().forward() * 17.0f);
        Camera& camera = object.Add<Camera>();
        // A light colour, with channels of 201, 214 and 227, so the background lies well above the
        // 150 that the test asks for beside the agent.
        camera.backgroundColor = Color::Hex("#C9D6E3");
        return camera;
    }
};

TEST_F(Figures, TheAgentDrawsAsADarkFigureWhereItStands) {
    SceneObject& agent = Place("templates/agent", {0, 0, 0}, 180);
    Place("templates/guard", {1.2f, 0, 0.5f}, 200);
    Camera& camera = GameCamera({0, 0, 0});
    const Image image = Draw();
    const glm::vec3 chest = camera.WorldToScreenPoint(agent.transform().position() + glm::vec3(0, 0.9f, 0));
    // Screen points count y from the bottom and image rows count from the top. With a height of
    // 480, a screen y of 200 is row 279.
    const glm::ivec4 pixel = Pixel(image, static_cast<int>(chest.x), size_.y - 1 - static_cast<int>(chest.y));
    EXPECT_LT(testing::Brightness(pixel), 80.0f) << "no dark body where the agent stands";
    // This point is to the left of the agent, away from the guard on the right, so the background
    // should show there.
    const glm::vec3 beside = camera.WorldToScreenPoint(agent.transform().position() + glm::vec3(-0.8f, 1.1f, 0));
    EXPECT_GT(testing::Brightness(Pixel(image, static_cast<int>(beside.x), size_.y - 1 - static_cast<int>(beside.y))),
              150.0f);

    if (std::getenv("TF_TEST_SHOTS")) {
        // Close up from the front, the side and behind, for a person to judge the proportions.
        camera.object().transform().SetPosition({0.6f, 1.2f, -4.2f});
        camera.object().transform().SetForward(glm::vec3(0, -0.15f, 1));
        Draw();
        camera.object().transform().SetPosition({0.6f, 1.2f, 4.2f});
        camera.object().transform().SetForward(glm::vec3(0, -0.15f, -1));
        Draw();
        camera.object().transform().SetPosition({4.2f, 1.2f, 0.2f});
        camera.object().transform().SetForward(glm::vec3(-1, -0.15f, 0));
        Draw();
    }
}

}  // namespace
}  // namespace tf
