/*
 * Draws small scenes in an offscreen window and checks the pixels that come back, together with
 * camera projection, draw counts, render textures and screenshots. A test builds cameras and cubes
 * through the fixture, calls Draw to run one frame and read the window, and then samples pixels.
 * Screen points count y from the bottom and image rows from the top, so a projected point is
 * flipped before it is sampled. A change to the scene shows up in the next Draw, which is why
 * tests alter something and draw again.
 */
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_capture.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace tf {
namespace {

using testing::CountInColumn;
using testing::CountInRow;
using testing::Near;
using testing::Pixel;

// Pure channels lie 255 apart, far beyond the tolerance of Near, so one of these colours cannot
// pass for another.
const Color kRed(1, 0, 0, 1);
const Color kGreen(0, 1, 0, 1);
const Color kBlue(0, 0, 1, 1);

class Drawing : public testing::RenderTest {};

TEST_F(Drawing, ACubeInFrontShowsAtTheCentreAndTheBackgroundAtTheCorner) {
    MakeCamera({0, 0, -5}, {0, 0, 1});
    MakeCube({0, 0, 0}, glm::vec3(1), kRed, &Flat(kRed));
    const Image image = Draw();
    ASSERT_EQ(image.width, size_.x);
    EXPECT_TRUE(Near(Pixel(image, image.width / 2, image.height / 2), kRed));
    // Blue is the default background of MakeCamera, so blue corners mean that the cube covers the
    // middle and not the whole window.
    EXPECT_TRUE(Near(Pixel(image, 0, 0), kBlue));
    EXPECT_TRUE(Near(Pixel(image, image.width - 1, image.height - 1), kBlue));
}

TEST_F(Drawing, LitFacesTurnedToTheSunAreBrighter) {
    SceneObject& sun = Make("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    Light& light = sun.Add<Light>();
    // Without shadows the brightness of a face depends on its angle to the sun and the ambient
    // light, not on what stands in the way.
    light.shadows = LightShadows::None;
    light.intensity = 0.5f;
    Camera& camera = MakeCamera({3, 4, -5}, glm::vec3(-3, -4, 5));
    MakeCube({0, 0, 0}, glm::vec3(2), kRed);
    const Image image = Draw();
    auto at = [&](glm::vec3 world) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        // Flips y for the image: a screen point at height 0 is the bottom row, 127 in a window of
        // 128 rows.
        return Pixel(image, static_cast<int>(screen.x), size_.y - 1 - static_cast<int>(screen.y));
    };
    // Which way each face turns decides its light: the sun shines from above, behind the left.
    const glm::vec3 toSun = -sun.transform().forward();
    struct Face {
        glm::vec3 centre, normal;
    };
    // The top, front and right faces of the 2-unit cube, the three that the camera sees from the
    // upper right.
    const Face faces[] = {{{0, 1, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 0, -1}}, {{1, 0, 0}, {1, 0, 0}}};
    for (const Face& a : faces)
        for (const Face& b : faces) {
            const float facingA = std::max(glm::dot(a.normal, toSun), 0.0f);
            const float facingB = std::max(glm::dot(b.normal, toSun), 0.0f);
            // Compares only pairs whose light clearly differs, which also drops a face paired with
            // itself. The top faces the sun by about 0.77, the front by 0.56 and the right side by
            // less than zero, clamped to 0, so the pairs left are top over front, top over right
            // and front over right.
            if (facingA < facingB + 0.15f) continue;
            // The factor 0.99 moves the sample point just under the surface, which still projects
            // close to the middle of the face. The margin of 10 is in steps of the 0 to 255 red
            // channel.
            EXPECT_GT(at(a.centre * 0.99f).x, at(b.centre * 0.99f).x + 10);
        }
    const glm::ivec4 top = at({0, 0.99f, 0});
    // The lit face must stay red: light may scale the colour but must not add much green or blue.
    EXPECT_GT(top.x, 100);
    EXPECT_LT(top.y, top.x / 3);
    EXPECT_LT(top.z, top.x / 3);
}

TEST_F(Drawing, OrthographicSizeIsFixedAndPerspectiveShrinksWithDistance) {
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 1});
    MeshRenderer& cube = MakeCube({0, 0, 0}, glm::vec3(2), kRed, &Flat(kRed));
    const int rows = size_.y, mid = size_.x / 2;
    struct Case {
        bool orthographic;
        float distance;
        float expectedFraction;  // of the view's height that the 2-unit cube covers
    };
    // Half of the 60 degree field of view set below. At distance d the view is 2 * d * tan(30°)
    // high, so the cube covers 0.173 of it at 10 units, about 22 of 128 rows, and half as much at
    // 20.
    const float halfFov = glm::radians(30.0f);
    const Case cases[] = {
        {true, 10, 2.0f / 8.0f},
        {true, 20, 2.0f / 8.0f},
        {false, 10, 2.0f / (2 * 10 * std::tan(halfFov))},
        {false, 20, 2.0f / (2 * 20 * std::tan(halfFov))},
    };
    for (const Case& c : cases) {
        camera.orthographic = c.orthographic;
        // This is half of the view's height, so 4 shows 8 units and the 2-unit cube covers a
        // quarter, 32 rows, at either distance.
        camera.orthographicSize = 4;
        camera.fieldOfView = 60;
        // The cube's front face is what we measure, at the case's distance.
        cube.transform().SetPosition({0, 0, c.distance - 10 + 1});
        const Image image = Draw();
        const float covered = static_cast<float>(CountInColumn(image, mid, kRed)) / static_cast<float>(rows);
        // Allows an error of two and a half rows, since the cube's edges rarely fall exactly
        // between pixels.
        EXPECT_NEAR(covered, c.expectedFraction, 2.5f / static_cast<float>(rows))
            << (c.orthographic ? "orthographic" : "perspective") << " at " << c.distance;
    }
}

TEST_F(Drawing, CullingMaskHidesALayer) {
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 1});
    MeshRenderer& cube = MakeCube({0, 0, 0}, glm::vec3(1), kRed, &Flat(kRed));
    cube.object().SetLayer(5);
    // Pixel (48, 64) is the middle of the 96 by 128 window, where the cube stands.
    EXPECT_TRUE(Near(Pixel(Draw(), 48, 64), kRed));
    // Each bit of the mask stands for one layer. Clearing bit 5 hides the cube and leaves the
    // other layers visible; the mask 1 << 5 further down shows layer 5 alone.
    camera.cullingMask = ~(1 << 5);
    EXPECT_TRUE(Near(Pixel(Draw(), 48, 64), kBlue));
    camera.cullingMask = 1 << 5;
    EXPECT_TRUE(Near(Pixel(Draw(), 48, 64), kRed));
}

TEST_F(Drawing, WhatLiesOutsideTheViewIsNotDrawn) {
    MakeCamera({0, 0, -5}, {0, 0, 1});
    MeshRenderer& cube = MakeCube({0, 0, 0}, glm::vec3(1), kRed, &Flat(kRed));
    const RenderService& service = *app().FindService<RenderService>();
    Draw();
    // The count covers the latest frame and does not add up over frames, so it can fall back to 0
    // below.
    EXPECT_EQ(service.stats().drawCalls, 1);
    // One place far to the side, one behind the camera at z = -5, and one beyond the far plane.
    // The object still exists in each case, so a count of 0 shows that it was culled before
    // drawing.
    for (const glm::vec3 away : {glm::vec3(40, 0, 0), glm::vec3(0, 0, -20), glm::vec3(0, 0, 2000)}) {
        cube.transform().SetPosition(away);
        Draw();
        EXPECT_EQ(service.stats().drawCalls, 0) << "at " << away.x << ", " << away.y << ", " << away.z;
    }
}

TEST_F(Drawing, ScreenPointsStartBottomLeftAndRoundTrip) {
    Camera& camera = MakeCamera({0, 2, -6}, glm::vec3(0, -2, 6));
    MeshRenderer& marker = MakeCube({0, 0, 0}, glm::vec3(0.2f), kRed, &Flat(kRed));
    for (bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        const glm::vec3 world(1.2f, 1.0f, 0.5f);
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        // The z of a screen point is the depth along the view direction, not the straight
        // distance. Here the depth is about 6.48 while the point is about 6.68 away.
        EXPECT_NEAR(screen.z, glm::dot(world - camera.transform().position(), camera.transform().forward()), 1e-4f);
        // Works only because z carries the depth: x and y alone would fit a whole line of world
        // points.
        const glm::vec3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, world), 0, 1e-3f) << orthographic;
        // Up and right in the world are up and right on the screen, from the bottom left.
        const glm::vec3 higher = camera.WorldToScreenPoint(world + glm::vec3(0, 0.5f, 0));
        const glm::vec3 righter = camera.WorldToScreenPoint(world + glm::vec3(0.5f, 0, 0));
        EXPECT_GT(higher.y, screen.y);
        EXPECT_GT(righter.x, screen.x);
        // The drawn marker sits where the projection says (image rows count from the top).
        marker.transform().SetPosition(world);
        const Image image = Draw();
        // Uses the projection from before the marker moved, which still holds because the camera
        // has not changed since.
        const int x = static_cast<int>(screen.x), y = image.height - 1 - static_cast<int>(screen.y);
        EXPECT_TRUE(Near(Pixel(image, x, y), kRed)) << orthographic << " at " << x << "," << y;
        const Ray ray = camera.ScreenPointToRay(screen);
        // Finds the place on the ray nearest to the point, which takes a direction of length one.
        // If the ray passes through the point, GetPoint lands on it again.
        const float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_NEAR(glm::distance(ray.GetPoint(along), world), 0, 1e-3f);
    }
}

TEST_F(Drawing, ACopiedMaterialChangesOneRendererAndASharedOneAll) {
    MakeCamera({0, 0, -6}, {0, 0, 1});
    Material& shared = Flat(kRed);
    MeshRenderer& left = MakeCube({-1.5f, 0, 0}, glm::vec3(1), kRed, &shared);
    MeshRenderer& right = MakeCube({1.5f, 0, 0}, glm::vec3(1), kRed, &shared);
    const int leftX = 20, rightX = 75, y = 64;
    Image image = Draw();
    ASSERT_TRUE(Near(Pixel(image, leftX, y), kRed));
    ASSERT_TRUE(Near(Pixel(image, rightX, y), kRed));

    // Asking for material() gives this renderer a copy of its own, so the green does not reach the
    // right cube.
    left.material().SetColor(kGreen);
    EXPECT_NE(left.sharedMaterial(), &shared);
    // A second call must return the same copy, otherwise changes made through an earlier reference
    // would be lost.
    EXPECT_EQ(&left.material(), left.sharedMaterial()) << "the copy is made once";
    image = Draw();
    EXPECT_TRUE(Near(Pixel(image, leftX, y), kGreen));
    EXPECT_TRUE(Near(Pixel(image, rightX, y), kRed));

    // Half blue reads back as about 128, far enough from the background's 255 to tell the cube
    // from an empty window.
    shared.SetColor(Color(0, 0, 0.5f, 1));
    image = Draw();
    // The left cube keeps its green, since its copy no longer follows the shared material.
    EXPECT_TRUE(Near(Pixel(image, leftX, y), kGreen));
    EXPECT_TRUE(Near(Pixel(image, rightX, y), Color(0, 0, 0.5f, 1)));
    EXPECT_EQ(right.sharedMaterial(), &shared);
}

TEST_F(Drawing, EachMaterialOfARendererDrawsItsOwnSubmesh) {
    MakeCamera({0, 0, -6}, {0, 0, 1});
    SceneObject& object = Make("TwoPart");
    Mesh& mesh = object.Add<MeshFilter>().mesh();
    // Two squares side by side, one submesh each.
    mesh.SetVertices({{-2.5f, -1, 0},
                      {-0.5f, -1, 0},
                      {-0.5f, 1, 0},
                      {-2.5f, 1, 0},  //
                      {0.5f, -1, 0},
                      {2.5f, -1, 0},
                      {2.5f, 1, 0},
                      {0.5f, 1, 0}});
    // Corners run clockwise as the camera sees them: bottom left, top right, bottom right, then
    // bottom left, top left, top right. The last argument is the submesh.
    mesh.SetTriangles(std::vector<int>{0, 2, 1, 0, 3, 2}, 0);
    // Indices count through the whole vertex list, so the second square starts at 4 and not at 0.
    mesh.SetTriangles(std::vector<int>{4, 6, 5, 4, 7, 6}, 1);
    MeshRenderer& renderer = object.Add<MeshRenderer>();
    // The position in the list picks the submesh: red goes to submesh 0 and green to submesh 1.
    renderer.SetSharedMaterials({&Flat(kRed), &Flat(kGreen)});
    const Image image = Draw();
    EXPECT_TRUE(Near(Pixel(image, 20, 64), kRed));
    EXPECT_TRUE(Near(Pixel(image, 75, 64), kGreen));
    EXPECT_TRUE(Near(Pixel(image, 48, 64), kBlue)) << "the gap between them";
}

TEST_F(Drawing, AmbientLightComesFromTheSkyAboveTheEquatorAroundAndTheGroundBelow) {
    // Three ambient colours with one channel each, so the channel of a pixel tells which of them
    // lit the face.
    RenderSettings& settings = RenderSettings::current();
    settings.fog = false;
    settings.ambientIntensity = 1;
    settings.ambientSkyColor = Color(0.8f, 0, 0, 1);
    settings.ambientEquatorColor = Color(0, 0.8f, 0, 1);
    settings.ambientGroundColor = Color(0, 0, 0.8f, 1);
    MakeCube({0, 0, 0}, glm::vec3(2), Color(1, 1, 1, 1));  // lit, and no sun: ambient light only
    struct View {
        glm::vec3 eye, face;  // where the camera stands, and the centre of the face it reads
        int channel;          // the one channel that face shows
    };
    const View views[] = {
        {{0, 5, -5}, {0, 0.99f, 0}, 0}, {{0, 0, -5}, {0, 0, -0.99f}, 1}, {{0, -5, -5}, {0, -0.99f, 0}, 2}};
    for (const View& view : views) {
        // The cube sits at the origin, so the negated eye position points the camera straight at
        // it.
        Camera& camera = MakeCamera(view.eye, -view.eye);
        const Image image = Draw();
        const glm::vec3 screen = camera.WorldToScreenPoint(view.face);
        const glm::ivec4 pixel = Pixel(image, static_cast<int>(screen.x), size_.y - 1 - static_cast<int>(screen.y));
        SCOPED_TRACE(::testing::Message()
                     << "channel " << view.channel << ": " << pixel.x << " " << pixel.y << " " << pixel.z);
        for (int c = 0; c < 3; ++c) {
            // The matching channel must be clearly lit and the other two nearly dark, since each
            // face points exactly up, sideways or down and should take no blend.
            if (c == view.channel)
                EXPECT_GT(pixel[c], 120);
            else
                EXPECT_LT(pixel[c], 30);
        }
        // The camera goes, and a frame passes, before the next view makes its own, so that two
        // cameras tagged MainCamera do not compete for the window.
        SceneObject::Destroy(camera.object());
        Step();
    }
}

TEST_F(Drawing, ShadowsDarkenTheFloorBesideABox) {
    SceneObject& sunObject = Make("Sun");
    // Slanted from the -x side, so the shadow falls on the floor at +x of the box.
    sunObject.transform().SetEulerAngles({50, 90, 0});
    Light& sun = sunObject.Add<Light>();
    sun.shadowStrength = 1;
    sun.intensity = 0.5f;
    // Looks down from above. The slight tilt keeps the view direction from being parallel to the
    // world's up axis, where the camera's roll would be undefined.
    Camera& camera = MakeCamera({0, 10, -0.01f}, {0, -1, 0.001f});
    MakeCube({0, -0.05f, 0}, {20, 0.1f, 20}, Color::kWhite);
    MeshRenderer& box = MakeCube({0, 1, 0}, glm::vec3(1), Color::kWhite);
    auto floorPixel = [&](const Image& image, glm::vec3 world) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        return Pixel(image, static_cast<int>(screen.x), size_.y - 1 - static_cast<int>(screen.y));
    };
    // The sun moves a shadow sideways by about 0.84 per unit of height, so the box from y 0.5 to
    // 1.5 shades the floor from x -0.08 to 1.76. The point at 1.4 lies inside, and past x 0.59,
    // where the box stops hiding the floor from the camera. The point at -1.4 mirrors it in the
    // open.
    const glm::vec3 shaded(1.4f, 0, 0), open(-1.4f, 0, 0);
    const Image withShadow = Draw();
    const float dark = testing::Brightness(floorPixel(withShadow, shaded));
    const float bright = testing::Brightness(floorPixel(withShadow, open));
    EXPECT_LT(dark, bright * 0.8f) << dark << " vs " << bright;
    // The box stays in view and just stops casting, so the shaded point must rise to the
    // brightness of the open one. This rules out a dark spot with some other cause.
    box.castShadows = false;
    const Image without = Draw();
    EXPECT_NEAR(testing::Brightness(floorPixel(without, shaded)), bright, 6.0f);
}

TEST_F(Drawing, FogTintsFarObjects) {
    RenderSettings& settings = RenderSettings::current();
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = Color(0, 1, 0, 1);
    // Linear fog starts at 5 and is complete at 30. The near cube's front face is 4.25 units deep,
    // before the start, and the far cube's is 39, past the end.
    settings.fogStartDistance = 5;
    settings.fogEndDistance = 30;
    MakeCamera({0, 0, -5}, {0, 0, 1}, Color(0, 1, 0, 1));
    Material& red = Material::Create("unlit_opaque");
    red.SetColor(kRed);
    MakeCube({-1, 0, 0}, glm::vec3(1.5f), kRed, &red);  // about 5 units away: clear
    MakeCube({6, 0, 40}, glm::vec3(12), kRed, &red);    // past the fog's end: all fog
    const Image image = Draw();
    const glm::vec3 nearPoint = Camera::main()->WorldToScreenPoint({-1, 0, -0.75f});
    const glm::vec3 farPoint = Camera::main()->WorldToScreenPoint({6, 0, 34});
    const glm::ivec4 nearPixel =
        Pixel(image, static_cast<int>(nearPoint.x), size_.y - 1 - static_cast<int>(nearPoint.y));
    const glm::ivec4 farPixel = Pixel(image, static_cast<int>(farPoint.x), size_.y - 1 - static_cast<int>(farPoint.y));
    EXPECT_GT(nearPixel.x, 200);
    EXPECT_LT(nearPixel.y, 40);
    EXPECT_LT(farPixel.x, 40);
    EXPECT_GT(farPixel.y, 200);
}

TEST_F(Drawing, ARenderTextureHoldsWhatItsCameraDrew) {
    MakeCamera({0, 0, -5}, {0, 0, 1});
    SceneObject& previewObject = Make("Preview");
    previewObject.transform().SetPosition({100, 0, -5});
    Camera& preview = previewObject.Add<Camera>();
    preview.backgroundColor = kGreen;
    // The preview camera sees layer 8 alone, the layer given to the cube below.
    preview.cullingMask = 1 << 8;
    RenderTexture& texture = RenderTexture::Create(32, 24);
    preview.targetTexture = Ref<RenderTexture>(texture);
    // Keeps the preview camera out of the Draw below, so that the window picture comes from the
    // main camera alone.
    previewObject.SetActive(false);  // drawn only on demand
    MeshRenderer& cube = MakeCube({100, 0, 0}, glm::vec3(1), kRed, &Flat(kRed));
    cube.object().SetLayer(8);

    const Image screen = Draw();
    EXPECT_TRUE(Near(Pixel(screen, 48, 64), kBlue)) << "the window camera does not see the other place";
    previewObject.SetActive(true);
    // The object must be active again, but the disabled component takes no part in ordinary
    // frames. Render then draws it once, on request.
    preview.SetEnabled(false);
    preview.Render();
    // Reads the texture and not the window, so the size is 32 by 24 and its middle is (16, 12).
    const Image picture = texture.ReadPixels();
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 24);
    EXPECT_TRUE(Near(Pixel(picture, 16, 12), kRed));
    EXPECT_TRUE(Near(Pixel(picture, 0, 0), kGreen));
}

TEST_F(Drawing, AScreenshotIsWrittenAtTheWindowSize) {
    MakeCamera({0, 0, -5}, {0, 0, 1});
    MakeCube({0, 0, 0}, glm::vec3(1), kRed, &Flat(kRed));
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tf_render_shot.png";
    // Removes a leftover from an earlier run, which would otherwise satisfy the check that the
    // file exists.
    std::filesystem::remove(file);
    // This call only asks for the picture; the file is there after the next frame has been drawn,
    // hence the Step.
    ScreenCapture::CaptureScreenshot(file);
    Step();
    ASSERT_TRUE(std::filesystem::exists(file));
    const Image read = LoadImage(file);
    EXPECT_EQ(read.width, size_.x);
    EXPECT_EQ(read.height, size_.y);
    EXPECT_TRUE(Near(Pixel(read, size_.x / 2, size_.y / 2), kRed));
    EXPECT_TRUE(Near(Pixel(read, 0, 0), kBlue));
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace tf
