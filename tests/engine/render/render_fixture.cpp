/*
 * Starts an application with an offscreen window for each test, builds cameras and cubes in its
 * scene, and reads colours back from drawn images. SetUp must run first, since the other helpers
 * use the application and the scene it creates. Faults are counted from SetUp to TearDown and
 * compared with the number that the test announced.
 */
#include "render_fixture.h"

#include "engine/engine_setup.h"
#include "engine/render/primitives.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cstdlib>

namespace tf::testing {

std::filesystem::path RenderTest::ContentDir() {
    // This file lives in tests/engine/render of the source tree; content sits at the top.
    return std::filesystem::path(TF_GAME_CONTENT);
}

void RenderTest::SetUp() {
    // The final 0 keeps a driver already chosen in the environment. This must come before the
    // application is made, which opens the window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    AppOptions options;
    options.seed = 1;
    options.fixedFrameTime = kFrame;
    // The size is read here once, so a derived fixture must change size_ before it calls this
    // SetUp.
    options.width = size_.x;
    options.height = size_.y;
    options.contentDir = ContentDir();
    options.debug = debug_;
    app_ = std::make_unique<Application>(options);
    RegisterEngineTypes();
    InstallEngineServices(*app_);
    faults::SetPrinting(true);
    // The fault is counted before the comparison: after ExpectFaults(1) the first one passes and
    // the second fails the test.
    faults::SetObserver([this](const Fault& fault) {
        ++seen_;
        if (seen_ > expected_) ADD_FAILURE() << "unexpected fault in " << fault.where << ": " << fault.what;
    });
    scene_ = &app_->world().CreateScene("Test");
    // Plain light so that colours read back close to what was painted.
    RenderSettings& settings = RenderSettings::current();
    settings.fog = false;
}

void RenderTest::TearDown() {
    // The application goes first, while the observer still listens, so faults during shutdown
    // count too. The observer must then be cleared, as it holds a pointer to this fixture.
    app_.reset();
    faults::SetObserver({});
    EXPECT_EQ(seen_, expected_) << "a fault the test expected did not happen";
}

void RenderTest::Step(int count) {
    for (int i = 0; i < count; ++i) app_->Frame(kFrame);
}

Image RenderTest::Draw() {
    Step();
    RenderService* service = app_->FindService<RenderService>();
    EXPECT_NE(service, nullptr);
    // A missing service has already failed the test above; the empty image avoids a null call.
    Image image = service ? service->ReadScreen() : Image{};
    if (const char* folder = std::getenv("TF_TEST_SHOTS")) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Counts across all tests of the process, so several pictures from one test get different
        // names.
        static int counter = 0;
        std::string name = test->name();
        // A slash in the name would otherwise be taken as a folder.
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests
        SavePng(image, std::filesystem::path(folder) / (name + "_" + std::to_string(++counter) + ".png"));
    }
    return image;
}

Camera& RenderTest::MakeCamera(glm::vec3 position, glm::vec3 forward, Color background) {
    SceneObject& object = Make("Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition(position);
    object.transform().SetForward(forward);
    Camera& camera = object.Add<Camera>();
    camera.backgroundColor = background;
    return camera;
}

Material& RenderTest::Flat(Color color) {
    Material& material = Material::Create("unlit_opaque");
    material.SetColor(color);
    return material;
}

MeshRenderer& RenderTest::MakeCube(glm::vec3 position, glm::vec3 size, Color color, Material* material) {
    SceneObject& object = Make("Cube");
    object.transform().SetPosition(position);
    MeshFilter& filter = object.Add<MeshFilter>();
    filter.SetSharedMesh(&CreatePrimitive(PrimitiveShape::Box, size));
    MeshRenderer& renderer = object.Add<MeshRenderer>();
    if (!material) {
        // Each call makes a new material, so cubes made without one can be recoloured separately.
        material = &Material::Create("lit");
        material->SetColor(color);
    }
    renderer.SetSharedMaterial(material);
    return renderer;
}

glm::ivec4 Pixel(const Image& image, int x, int y) {
    const glm::u8vec4 p = image.At(x, y);
    // Widens the bytes to int, so that differences between channels can go below zero.
    return glm::ivec4(p);
}

bool Near(glm::ivec4 pixel, Color expected, int tolerance) {
    // A channel of 0.5 becomes 127.5, rounded to 128, and the default tolerance of 8 accepts 120
    // to 136. Alpha is not compared.
    const glm::ivec4 want(glm::round(expected.ToVec4() * 255.0f));
    for (int i = 0; i < 3; ++i)
        if (std::abs(pixel[i] - want[i]) > tolerance) return false;
    return true;
}

int CountInRow(const Image& image, int y, Color color, int tolerance) {
    int count = 0;
    for (int x = 0; x < image.width; ++x) count += Near(Pixel(image, x, y), color, tolerance) ? 1 : 0;
    return count;
}

int CountInColumn(const Image& image, int x, Color color, int tolerance) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) count += Near(Pixel(image, x, y), color, tolerance) ? 1 : 0;
    return count;
}

float Brightness(glm::ivec4 pixel) {
    // The weights add up to 1, so the result stays within 0 to 255: pure red gives about 76, white
    // 255.
    return 0.299f * static_cast<float>(pixel.x) + 0.587f * static_cast<float>(pixel.y) +
           0.114f * static_cast<float>(pixel.z);
}

}  // namespace tf::testing
