#pragma once

#include "engine/application.h"
#include "engine/core/fault.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tf::testing {

/// An application with a small offscreen window and the content folder's shaders, for tests
/// that draw and read the pixels back. Any unexpected fault fails the test.
class RenderTest : public ::testing::Test {
public:
    static std::filesystem::path ContentDir();

protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    Application& app() { return *app_; }
    Scene& scene() { return *scene_; }
    SceneObject& Make(const std::string& name) { return SceneObject::Create(name, *scene_); }
    void Step(int count = 1);

    /// Runs one frame and returns what the window shows. With TF_TEST_SHOTS set to a folder,
    /// each picture is also saved there, for a person to look at.
    Image Draw();
    /// A camera tagged MainCamera at `position` looking along `forward`.
    Camera& MakeCamera(glm::vec3 position, glm::vec3 forward, Color background = Color(0, 0, 1, 1));
    /// A cube of `size` at `position` drawn with `material` (a new lit one of `color` when null).
    MeshRenderer& MakeCube(glm::vec3 position, glm::vec3 size, Color color, Material* material = nullptr);
    /// A plain unlit, opaque material of one colour, so that pixels read back exactly.
    Material& Flat(Color color);

    void ExpectFaults(std::size_t count) { expected_ += count; }

    glm::ivec2 size_{96, 128};
    bool debug_ = false;  // a development run (--debug)

private:
    std::unique_ptr<Application> app_;
    Scene* scene_ = nullptr;
    std::size_t seen_ = 0, expected_ = 0;
};

/// Channels 0 to 255 of pixel (x, y) counted from the top left of `image`.
glm::ivec4 Pixel(const Image& image, int x, int y);
/// True when every channel is within `tolerance` of `expected` (0 to 1 colour).
bool Near(glm::ivec4 pixel, Color expected, int tolerance = 8);
/// How many pixels of row `y` are nearer to `color` than `tolerance`.
int CountInRow(const Image& image, int y, Color color, int tolerance = 40);
int CountInColumn(const Image& image, int x, Color color, int tolerance = 40);
float Brightness(glm::ivec4 pixel);

}  // namespace tf::testing
