/*
 * Covers the measuring of an object's bounds, the placing of a camera to fit them and the
 * rendering of one object to a texture, along with the lamps and the invisible touch catcher.
 * Placement and pictures both build on the bounds. The tests use three fixtures: most need only a
 * scene, while the last two need the interface and real drawing.
 */
#include "framework/rendering/rendering_utils.h"

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/primitives.h"
#include "engine/render/render_fixture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_fixture.h"
#include "framework/framework_fixture.h"
#include "framework/rendering/lamp.h"
#include "framework/rendering/no_graphic.h"
#include "support/expect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace tf {
namespace {

using testing::ExpectColorNear;
using testing::ExpectVecNear;

class RenderingUtilsTest : public testing::FrameworkTest {
protected:
    /// A box of `size` at `position` under `parent` (or at the roots).
    MeshRenderer& Box(glm::vec3 position, glm::vec3 size, Transform* parent = nullptr) {
        SceneObject& object = parent ? SceneObject::Create("Box", *parent) : Make("Box");
        object.transform().SetPosition(position);
        object.Add<MeshFilter>().SetSharedMesh(&CreatePrimitive(PrimitiveShape::Box, size));
        return object.Add<MeshRenderer>();
    }
    Camera& Viewer(bool orthographic) {
        Camera& camera = Make("Viewer").Add<Camera>();
        camera.orthographic = orthographic;
        // The view is tilted on two axes, so a camera moved back along a world axis instead of its
        // own forward direction would be caught.
        camera.transform().SetRotation(Euler(30, 45, 0));
        return camera;
    }
};

TEST_F(RenderingUtilsTest, TheBoundsHoldTheEnabledRenderersOfTheActiveTree) {
    MeshRenderer& root = Box({0, 0, 0}, {2, 1, 1});
    Box({5, 0, 0}, glm::vec3(1), &root.transform()).SetEnabled(false);
    Box({0, 4, 0}, glm::vec3(1), &root.transform()).object().SetActive(false);
    SceneObject& middle = SceneObject::Create("Middle", root.transform());
    Box({0, 0, -3}, glm::vec3(1), &middle.transform());
    // The root spans x -1 to 1, and the box at z = -3 stretches the minimum to -3.5. That box
    // hangs under an object with no renderer, so the walk must go on through such objects. The
    // boxes at x = 5 and y = 4 must not count.
    const Bounds box = RenderingUtils::GetBounds(root.object());
    ExpectVecNear(box.min(), {-1, -0.5f, -3.5f});
    ExpectVecNear(box.max(), {1, 0.5f, 0.5f});

    // With no renderer left, the bounds are a default Bounds. Fitting a camera to them does not
    // fail: it moves the camera to the origin with an orthographic size of 0.
    root.SetEnabled(false);
    for (Transform* child : middle.transform().children()) child->object().Get<Renderer>()->SetEnabled(false);
    const Bounds none = RenderingUtils::GetBounds(root.object());
    EXPECT_EQ(none, Bounds());
    Camera& camera = Viewer(true);
    camera.transform().SetPosition({7, 7, 7});
    RenderingUtils::PlaceCameraToFitObject(camera, root.object(), 1);
    ExpectVecNear(camera.transform().position(), glm::vec3(0));
    EXPECT_EQ(camera.orthographicSize, 0);
}

TEST_F(RenderingUtilsTest, ACameraIsMovedBackAlongItsViewUntilTheBoxFills) {
    MeshRenderer& box = Box({1, 2, 3}, {2, 1, 1});
    Camera& perspective = Viewer(false);
    perspective.fieldOfView = 60;
    const glm::quat turned = perspective.transform().rotation();
    RenderingUtils::PlaceCameraToFitObject(perspective, box.object(), 1);
    const glm::vec3 offset = glm::vec3(1, 2, 3) - perspective.transform().position();
    // At 60 degrees a side of 2 fills the view from 2 / (2 tan 30), about 1.73; with 1 added, the
    // distance is about 2.73.
    EXPECT_NEAR(glm::length(offset), 1 + 2 / (2 * std::tan(30 * kDeg2Rad)), 1e-4f);
    ExpectVecNear(glm::normalize(offset), perspective.transform().forward());
    EXPECT_LT(QuatAngle(perspective.transform().rotation(), turned), 1e-4f) << "not turned";

    Camera& flat = Viewer(true);
    // Explicit bounds replace the object's own: the camera is placed relative to the origin, not
    // to (1, 2, 3), and its size comes from the longest side given, 3.
    RenderingUtils::PlaceCameraToFitObject(flat, box.object(), Bounds(glm::vec3(0), {1, 3, 1}), 5);
    EXPECT_FLOAT_EQ(flat.orthographicSize, 3);
    EXPECT_NEAR(glm::length(flat.transform().position()), 6, 1e-4f);
}

TEST_F(RenderingUtilsTest, APictureLeavesNothingBehindButItself) {
    MeshRenderer& box = Box({0, 0, 0}, glm::vec3(1));
    SceneObject& child = SceneObject::Create("Child", box.transform());
    // Parent and child get different layers, so restoring a single layer to the whole tree would
    // show up below.
    box.object().SetLayer(3);
    child.SetLayer(4);
    EXPECT_THROW(RenderingUtils::RenderObjectToTexture(box.object(), {8, 8}, {}), std::runtime_error)
        << "no layer for pictures";

    // Rendering relies on a layer of this name and throws while there is none, which the call
    // above has just shown.
    Layers::SetName(20, "Render to texture");
    const std::size_t objects = scene().roots().size();
    // Sizes are cut down to whole pixels, not rounded: 16.9 becomes 16.
    Texture& picture = RenderingUtils::RenderObjectToTexture(box.object(), {16.9f, 8}, {});
    EXPECT_EQ(picture.width(), 16);
    EXPECT_EQ(picture.height(), 8);
    EXPECT_EQ(box.object().layer(), 3);
    EXPECT_EQ(child.layer(), 4);
    // The count is compared after a frame, by which time the temporary camera's destruction has
    // taken effect.
    Step();
    EXPECT_EQ(scene().roots().size(), objects) << "the camera is gone";
}

TEST_F(RenderingUtilsTest, ALampFlashesToANewHueAndFadesBackOverTwoSeconds) {
    Lamp lamp;
    // Repeated because the hue differs from flash to flash; a single one could fall within the
    // limits by luck.
    for (int flash = 0; flash < 20; ++flash) {
        const float before = lamp.colorHue;
        lamp.StartFlash();
        EXPECT_FLOAT_EQ(lamp.activatedPower, 1);
        EXPECT_GE(lamp.colorHue, 0);
        EXPECT_LE(lamp.colorHue, 1);
        // Measures the turn forwards round the hue circle, where 1 meets 0: from 0.9 to 0.3 is 0.3
        // + 1 - 0.9 = 0.4, not -0.6.
        const float turn = lamp.colorHue >= before ? lamp.colorHue - before : lamp.colorHue + 1 - before;
        EXPECT_GE(turn, 0.2f - 1e-5f);
        EXPECT_LT(turn, 0.9f + 1e-5f);
    }

    // Power drains by 0.5 a second, so half a second takes it from 1 to 0.75, and the colour
    // stands three quarters of the way from neutral to the pure hue.
    lamp.UpdateLights(0.5f);
    EXPECT_FLOAT_EQ(lamp.activatedPower, 0.75f);
    const Color pure = Color::HSVToRGB(lamp.colorHue, 1, 1);
    ExpectColorNear(lamp.GetColor(), LerpUnclamped(Lamp::neutral, pure, 0.75f));

    // A remainder this small already counts as dark, and the colour is then plain neutral.
    lamp.activatedPower = 0.001f;
    EXPECT_FALSE(lamp.isShining());
    ExpectColorNear(lamp.GetColor(), Lamp::neutral);
    // Ten seconds would take away far more than is left; the power stops at 0 and does not go
    // negative.
    lamp.UpdateLights(10);
    EXPECT_EQ(lamp.activatedPower, 0);

    SingletonLampUpdater& updater = Make("Lamps").Add<SingletonLampUpdater>();
    auto kept = std::make_shared<Lamp>();
    updater._AddLamp(kept);
    // Adding the same lamp again is harmless. A second entry would make it fade twice per update.
    updater._AddLamp(kept);
    EXPECT_EQ(updater.lamps.size(), 1u);
}

class NoGraphicTest : public testing::UiTest {};

TEST_F(NoGraphicTest, ItDrawsNothingButCatchesTouches) {
    RectTransform& rect = MakeRect("Catcher");
    NoGraphic& catcher = rect.object().Add<NoGraphic>();
    std::vector<UiPiece> pieces;
    catcher.CollectPieces(pieces);
    EXPECT_TRUE(pieces.empty());
    Step();
    // Though it yields no pieces to draw, the component must still be among the graphics hit at
    // its centre, which is what lets it block or receive touches.
    const std::vector<Graphic*> hit = EventSystem::RaycastAll(ScreenCentre(rect));
    EXPECT_NE(std::find(hit.begin(), hit.end(), &catcher), hit.end());
}

class PictureTest : public testing::RenderTest {};

TEST_F(PictureTest, APictureShowsTheObjectAloneFramedInTheView) {
    MakeCamera({0, 0, -10}, {0, 0, 1});
    MeshRenderer& red = MakeCube({0, 0, 0}, glm::vec3(1), Color::kRed, &Flat(Color::kRed));
    // The green cube overlaps the red one and sticks out 0.4 to its right, so in an ordinary view
    // from this side it would be visible. Any green pixel in the picture means that the object was
    // not isolated.
    MakeCube({0.4f, 0, 0.6f}, glm::vec3(1), Color::kGreen, &Flat(Color::kGreen));
    Layers::SetName(20, "Render to texture");
    Draw();
    RenderingUtils::RenderingSettings front;
    Texture& picture = RenderingUtils::RenderObjectToTexture(red.object(), {32, 32}, front);
    const Image& image = picture.image();
    ASSERT_EQ(image.width, 32);
    EXPECT_TRUE(testing::Near(testing::Pixel(image, 16, 16), Color::kRed)) << "the green cube is left out";
    // The two limits bracket the framing: red must fill more than a quarter of the 32 pixel row,
    // yet leave some of it free.
    EXPECT_GT(testing::CountInRow(image, 16, Color::kRed), 8);
    EXPECT_LT(testing::CountInRow(image, 16, Color::kRed), 32) << "framed with room round it";
    EXPECT_EQ(testing::CountInRow(image, 16, Color::kGreen), 0);
}

}  // namespace
}  // namespace tf
