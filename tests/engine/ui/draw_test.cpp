/*
 * Renders interface elements in an offscreen window and checks the pixels that come out. UiDraw
 * starts a whole application with one scene and a canvas; a test adds elements, calls Draw to run
 * a frame and read the screen, then samples single pixels with At and Is or measures areas with
 * Count. Changes to an element show in the next Draw, so a test that alters one has to draw again.
 * Positions and sizes are worked out in screen pixels from the bottom left, and MakeImage turns
 * them into interface units.
 */
#include "engine/application.h"
#include "engine/core/fault.h"
#include "engine/engine_setup.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_service.h"
#include "engine/render/screen_capture.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace tf::testing {
namespace {

/// An offscreen window of 216 x 384 pixels (9:16, so one interface unit is 0.2 pixels) with a fitted
/// overlay canvas, for tests that read the interface's pixels back.
class UiDraw : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // The last argument keeps a value that is already set, so another video driver can be
        // chosen from the environment. It has to be set before the application is created below.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        AppOptions options;
        options.seed = 1;
        options.fixedFrameTime = kFrame;
        options.width = size_.x;
        options.height = size_.y;
        options.contentDir = std::filesystem::path(TF_GAME_CONTENT);
        app_ = std::make_unique<Application>(options);
        RegisterEngineTypes();
        InstallEngineServices(*app_);
        // Turns a fault reported by the engine into a test failure, so a test cannot pass on its
        // pixels alone while something else went wrong.
        faults::SetObserver([](const Fault& fault) { ADD_FAILURE() << fault.where << ": " << fault.what; });
        scene_ = &app_->world().CreateScene("Test");
        SceneObject& root = SceneObject::CreateRect("Canvas", *scene_);
        root.Add<Canvas>();
        root.Add<CanvasScaler>();
        // CreateRect gives the object a RectTransform, which is what makes this cast valid, here
        // and in the tests.
        canvas_ = &static_cast<RectTransform&>(root.transform());
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() / ("tf-ui-draw-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }

    void TearDown() override {
        // The application goes first, while the observer is still in place, so faults during
        // shutdown count as failures too. From here on scene_ and canvas_ point to nothing.
        app_.reset();
        faults::SetObserver({});
        // With an error code, remove_all reports a failure through it instead of throwing, so
        // leftover files do not fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    /// An image in a rectangle given in screen pixels from the bottom left.
    UiImage& MakeImage(const std::string& name, glm::vec2 lowerLeft, glm::vec2 size, Transform* parent = nullptr) {
        SceneObject& object = SceneObject::CreateRect(name, parent ? *parent : *canvas_);
        auto& rect = static_cast<RectTransform&>(object.transform());
        // Anchors and pivot all at the lower left make the anchored position the distance from the
        // parent's lower left corner to the image's own.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        // One unit is 0.2 pixels, so pixels times 5 are units: an image 100 pixels wide is 500
        // units.
        rect.SetSizeDelta(size * 5.0f);
        if (parent) {
            rect.SetAnchoredPosition(lowerLeft * 5.0f);
        } else {
            rect.SetAnchoredPosition(lowerLeft * 5.0f);
        }
        return object.Add<UiImage>();
    }

    // Runs one frame and returns the finished screen. With TF_TEST_SHOTS set to a folder, the
    // picture is also saved there to be looked at.
    Image Draw() {
        app_->Frame(kFrame);
        Image image = app_->FindService<RenderService>()->ReadScreen();
        if (const char* folder = std::getenv("TF_TEST_SHOTS")) {
            // Static, so it counts on over the whole process and two draws in one test get
            // different file names.
            static int counter = 0;
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            SavePng(image, std::filesystem::path(folder) /
                               (std::string("ui_") + test->name() + "_" + std::to_string(++counter) + ".png"));
        }
        return image;
    }

    /// Channels of the pixel at (x, y) from the bottom left.
    glm::ivec4 At(const Image& image, int x, int y) const { return glm::ivec4(image.At(x, image.height - 1 - y)); }
    // Compares red, green and blue one by one and leaves alpha out. The tolerance takes in small
    // differences from blending and filtering.
    static bool Is(glm::ivec4 pixel, glm::ivec3 rgb, int tolerance = 24) {
        return std::abs(pixel.x - rgb.x) <= tolerance && std::abs(pixel.y - rgb.y) <= tolerance &&
               std::abs(pixel.z - rgb.z) <= tolerance;
    }
    // Looks at the whole screen, so a test that measures an area needs a colour that nothing else
    // on the screen has.
    int Count(const Image& image, glm::ivec3 rgb, int tolerance = 24) const {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Is(At(image, x, y), rgb, tolerance)) ++count;
        return count;
    }

    std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_ / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk when the path is returned.
        std::ofstream(path) << text;
        return path;
    }

    // Read by SetUp for the window, so a derived fixture has to change it before calling the base
    // SetUp.
    glm::ivec2 size_{216, 384};
    // Owns the world, and with it the scene and the canvas that the two plain pointers below refer
    // to.
    std::unique_ptr<Application> app_;
    Scene* scene_ = nullptr;
    RectTransform* canvas_ = nullptr;
    std::filesystem::path folder_;
};

// Black is also what the screen shows where no camera or element draws, which the tests use to
// check that a place is empty.
constexpr glm::ivec3 kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

TEST_F(UiDraw, AScreenshotShowsTheInterfaceOverTheScene) {
    SceneObject& camera = SceneObject::Create("Camera", *scene_);
    camera.SetTag("MainCamera");
    camera.Add<Camera>().backgroundColor = Color(0, 0, 1, 1);
    MakeImage("Badge", {50, 100}, {100, 100}).color = Color(1, 0, 0, 1);
    const std::filesystem::path file = folder_ / "shot.png";
    // Asked for before the frame runs; the file can be loaded once Draw has gone through it.
    ScreenCapture::CaptureScreenshot(file);
    Draw();
    const Image shot = LoadImage(file);
    ASSERT_EQ(shot.width, size_.x);
    // The badge covers x 50 to 150 and y 100 to 200, so this is its centre. The point near the
    // corner lies outside it and shows the camera's background.
    EXPECT_TRUE(Is(At(shot, 100, 150), kRed)) << "the interface is missing from the screenshot";
    EXPECT_TRUE(Is(At(shot, 10, 10), kBlue));
}

TEST_F(UiDraw, ASlicedImageKeepsItsCornersAndStretchesItsMiddle) {
    // 30 pixels: red 10 pixel corners, green edges, a blue middle; drawn at 10 pixels a unit, the
    // border is 100 units, 20 screen pixels.
    const auto file = WriteFile("slice.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30">
        <rect width="30" height="30" fill="#00FF00"/>
        <rect x="10" y="10" width="10" height="10" fill="#0000FF"/>
        <rect width="10" height="10" fill="#FF0000"/><rect x="20" width="10" height="10" fill="#FF0000"/>
        <rect y="20" width="10" height="10" fill="#FF0000"/><rect x="20" y="20" width="10" height="10" fill="#FF0000"/>
        </svg>)");
    // The border is 10 picture pixels on each side, the size of the red corners in the file.
    UiSprite& sprite = UiSprite::Create(file.string(), {0, 0}, glm::vec4(10));
    sprite.pixelsPerUnit = 10;
    UiImage& sliced = MakeImage("Sliced", {8, 200}, {200, 100});
    sliced.sprite = &sprite;
    sliced.type = ImageType::Sliced;
    UiImage& simple = MakeImage("Simple", {8, 20}, {200, 100});
    simple.sprite = &sprite;
    const Image image = Draw();
    // Sliced: each corner is 20 pixels whatever the size; between them the edges and middle stretch.
    EXPECT_TRUE(Is(At(image, 8 + 10, 200 + 10), kRed));
    EXPECT_TRUE(Is(At(image, 8 + 190, 200 + 90), kRed));
    // x = 30 is past the 20 pixel corner but y = 10 is still within the border, so this is the
    // bottom edge. The next line tests the left edge the same way.
    EXPECT_TRUE(Is(At(image, 8 + 30, 200 + 10), kGreen));
    EXPECT_TRUE(Is(At(image, 8 + 10, 200 + 30), kGreen));
    EXPECT_TRUE(Is(At(image, 8 + 100, 200 + 50), kBlue));
    // The middle runs from 20 to 180 across, so x = 170 is still blue, while x = 190 on the next
    // line is in the right edge.
    EXPECT_TRUE(Is(At(image, 8 + 170, 200 + 50), kBlue));
    EXPECT_TRUE(Is(At(image, 8 + 190, 200 + 50), kGreen));
    // Stretched whole, the corner grows to a third of the size.
    EXPECT_TRUE(Is(At(image, 8 + 30, 20 + 10), kRed));
    // In the stretched image a corner is about 67 by 33 pixels, which is why the point (30, 10) is
    // red there and green in the sliced one.
    EXPECT_TRUE(Is(At(image, 8 + 100, 20 + 50), kBlue));
}

TEST_F(UiDraw, FilledImagesCoverTheirFraction) {
    UiImage& bar = MakeImage("Bar", {8, 250}, {200, 100});
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.3f;
    UiImage& dial = MakeImage("Dial", {58, 50}, {100, 100});
    dial.type = ImageType::Filled;
    dial.fillMethod = FillMethod::Radial360;
    dial.fillOrigin = 0;  // from the bottom
    dial.fillAmount = 0.25f;
    dial.color = Color(1, 0, 0, 1);
    Image image = Draw();
    // A fill of 0.3 covers 60 of the 200 columns, 6000 pixels. The margin of 200 is two columns of
    // the bar's height.
    EXPECT_NEAR(Count(image, kWhite), 0.3 * 200 * 100, 200);
    EXPECT_NEAR(Count(image, kRed), 0.25 * 100 * 100, 200);
    // Clockwise from the bottom, a quarter turn covers the lower left quarter.
    EXPECT_TRUE(Is(At(image, 58 + 25, 50 + 25), kRed));
    EXPECT_TRUE(Is(At(image, 58 + 75, 50 + 25), kBlack));
    EXPECT_TRUE(Is(At(image, 58 + 25, 50 + 75), kBlack));

    dial.fillClockwise = false;
    dial.fillAmount = 0.6f;
    bar.fillOrigin = 1;  // from the right
    image = Draw();
    // 0.6 of a turn is 216 degrees: the right half and 36 degrees beyond the top. Swept by angle,
    // that is 5000 + 908 pixels of the square, not quite 6000 but within the margin.
    EXPECT_NEAR(Count(image, kRed), 0.6 * 100 * 100, 200);
    EXPECT_TRUE(Is(At(image, 58 + 75, 50 + 25), kRed));
    EXPECT_TRUE(Is(At(image, 58 + 75, 50 + 75), kRed));
    // Counterclockwise from the bottom, the lower left quarter is reached last, so at 0.6 it is
    // still empty.
    EXPECT_TRUE(Is(At(image, 58 + 25, 50 + 25), kBlack));
    EXPECT_TRUE(Is(At(image, 8 + 190, 250 + 50), kWhite));
    EXPECT_TRUE(Is(At(image, 8 + 10, 250 + 50), kBlack));
}

TEST_F(UiDraw, AnImageDrawsWithAMaterialOfItsOwn) {
    Material& green = Material::Create("unlit_opaque");
    green.SetColor(Color(0, 1, 0, 1));
    UiImage& image = MakeImage("Tinted", {50, 100}, {100, 50});
    image.material = &green;
    const Image pixels = Draw();
    EXPECT_NEAR(Count(pixels, kGreen), 100 * 50, 150);
    // An image without a colour of its own draws white, as the bar above does. No white at all
    // means that the material's colour took its place.
    EXPECT_EQ(Count(pixels, kWhite), 0);
}

TEST_F(UiDraw, ARawImageShowsThePartOfItsTextureThatItsRectanglePicks) {
    // Red on the left half of the texture, blue on the right, drawn texel for texel.
    Image picture;
    picture.width = 4;
    picture.height = 1;
    // Four pixels of red, green, blue and alpha: two red, then two blue. Over a width of 100
    // screen pixels each one becomes 25 wide.
    picture.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    Texture& texture = Texture::Create(std::move(picture));
    // Without smoothing the change from red to blue stays sharp. Blended colours along it would
    // fall outside the tolerance and lower both counts.
    texture.filterMode = FilterMode::Point;
    SceneObject& object = SceneObject::CreateRect("Preview", *canvas_);
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(glm::vec2(100, 50) * 5.0f);
    rect.SetAnchoredPosition(glm::vec2(50, 100) * 5.0f);
    RawImage& raw = object.Add<RawImage>();
    raw.texture = texture;
    Image pixels = Draw();
    EXPECT_NEAR(Count(pixels, kRed), 50 * 50, 150);
    EXPECT_NEAR(Count(pixels, kBlue), 50 * 50, 150);
    EXPECT_TRUE(Is(At(pixels, 60, 125), kRed));
    EXPECT_TRUE(Is(At(pixels, 140, 125), kBlue));

    // Start x and y, then width and height, as fractions of the texture. The blue half is
    // stretched over the whole rectangle, so its area doubles to 5000 pixels.
    raw.uvRect = {0.5f, 0, 0.5f, 1};  // the right half alone
    pixels = Draw();
    EXPECT_EQ(Count(pixels, kRed), 0);
    EXPECT_NEAR(Count(pixels, kBlue), 100 * 50, 150);
}

TEST_F(UiDraw, MasksClipWhatLiesBelowThem) {
    UiImage& window = MakeImage("Window", {50, 100}, {100, 100});
    window.color = Color(0, 0, 1, 1);
    window.object().Add<Mask>();
    // Placed from the window's corner at (50, 100), so on screen it spans x 10 to 190 and y 120 to
    // 180 and sticks out on both sides. The mask leaves x 50 to 150, which is 100 by 60 pixels.
    UiImage& wide = MakeImage("Wide", {-40, 20}, {180, 60}, &window.transform());
    wide.color = Color(1, 0, 0, 1);
    Image image = Draw();
    EXPECT_TRUE(Is(At(image, 60, 150), kRed));
    EXPECT_TRUE(Is(At(image, 30, 150), kBlack));   // left of the mask
    EXPECT_TRUE(Is(At(image, 170, 150), kBlack));  // right of it
    EXPECT_TRUE(Is(At(image, 100, 110), kBlue));   // the mask's own face below the strip
    EXPECT_NEAR(Count(image, kRed), 100 * 60, 150);

    // Hides the mask's own face but must go on clipping: the blue turns black while the red area
    // stays the same.
    window.object().Get<Mask>()->showMaskGraphic = false;
    image = Draw();
    EXPECT_TRUE(Is(At(image, 100, 110), kBlack));
    EXPECT_NEAR(Count(image, kRed), 100 * 60, 150);
}

TEST_F(UiDraw, ChineseTextDrawsWhiteLettersWithADarkOutline) {
    SceneObject& object = SceneObject::CreateRect("Title", *canvas_);
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.SetSizeDelta({1000, 300});
    Text& title = object.Add<Text>();
    title.text = "不可阻挡!!!";
    title.fontSize = 150;
    title.outlineWidth = 10;  // two pixels
    // A camera's pale background, so that the outline shows against it.
    SceneObject& camera = SceneObject::Create("Camera", *scene_);
    camera.Add<Camera>().backgroundColor = Color(0.6f, 0.8f, 0.6f, 1);
    const Image image = Draw();
    EXPECT_TRUE(title.missingGlyphs().empty());
    const int white = Count(image, kWhite, 16);
    // No outline colour is set above, so this is the one that Text uses by default. Both it and
    // white are far from the pale background, about (153, 204, 153), so the counts do not take in
    // any of it.
    const int outline = Count(image, {27, 35, 56}, 16);
    EXPECT_GT(white, 200);
    EXPECT_GT(outline, 200);
    // All of it inside the text's rectangle: 200 x 60 pixels around the centre.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Is(At(image, x, y), kWhite, 16)) {
                // The rectangle is 1000 by 300 units, 200 by 60 pixels, around the screen's centre
                // at (108, 192), so a white pixel may be at most half of that away.
                EXPECT_LT(std::abs(x - 108), 100);
                EXPECT_LT(std::abs(y - 192), 30);
            }
}

/// A window wider than the interface may be: 16:9.
class UiDrawWide : public UiDraw {
protected:
    void SetUp() override {
        // Set before the base SetUp, which creates the window with this size.
        size_ = {480, 270};
        UiDraw::SetUp();
    }
};

TEST_F(UiDrawWide, AWideWindowGetsSideBars) {
    SceneObject& camera = SceneObject::Create("Camera", *scene_);
    camera.Add<Camera>().backgroundColor = Color(0, 0, 1, 1);
    SceneObject& fill = SceneObject::CreateRect("Fill", *canvas_);
    auto& rect = static_cast<RectTransform&>(fill.transform());
    // Anchors on opposite corners and no extra size make the rectangle fill its parent, so the red
    // area shows how far the canvas itself reaches.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    fill.Add<UiImage>().color = Color(1, 0, 0, 1);
    const Image image = Draw();
    // The interface keeps to 3:4 (202.5 pixels) in the middle; the scene beside it is covered by bars.
    EXPECT_NEAR(Count(image, kRed), 202.5 * 270, 300);
    // The camera's background is blue, so any blue left over would be scene that the bars do not
    // cover.
    EXPECT_EQ(Count(image, kBlue), 0);
    EXPECT_TRUE(Is(At(image, 100, 135), kBlack));
    EXPECT_TRUE(Is(At(image, 240, 135), kRed));
    EXPECT_TRUE(Is(At(image, 380, 135), kBlack));
}

}  // namespace
}  // namespace tf::testing
