#pragma once

#include "engine/application.h"
#include "engine/core/fault.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tf::testing {

/// Starts an application without a window, with a fixed seed and frame time, and an empty awake
/// scene. Any fault that the test did not announce with `ExpectFaults` fails it.
class AppTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    /// Runs `count` frames of `frameTime` seconds each.
    void Step(int count = 1, float frameTime = kFrame);
    /// Runs frames until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds, float frameTime = kFrame);

    Application& app() { return *app_; }
    Scene& scene() { return *scene_; }
    SceneObject& Make(const std::string& name) { return SceneObject::Create(name, *scene_); }

    /// The next `count` faults are expected; more or fewer fail the test at its end.
    void ExpectFaults(std::size_t count);
    const std::vector<Fault>& faults() const { return seen_; }

    /// Starts the application again from nothing, as a restart of the game would.
    void Restart(AppOptions options = {});

    /// A fresh content folder for this test, made on first use and read by the loader from then on;
    /// it is removed when the test ends.
    const std::filesystem::path& ContentFolder();
    /// Writes a content file ("templates/guard.yaml"); the text is dedented first (see `Dedent`).
    void WriteContent(const std::string& path, std::string_view yaml);
    /// Builds one object from YAML at the roots of the test scene and wakes it; places in messages
    /// name "<yaml>".
    SceneObject& Spawn(std::string_view yaml);
    /// Writes scenes/NAME.yaml, loads it as the only scene (the test scene goes) and runs the frame
    /// that loads it.
    void LoadSceneYaml(const std::string& name, std::string_view yaml);

public:
    /// Drops a first empty line and the indentation that all lines share, so that YAML can be written
    /// indented in a raw string; line 1 is the first line of text.
    static std::string Dedent(std::string_view text);

protected:
    AppOptions options_;
    /// With a window (offscreen in tests), so that frames are drawn and can be captured.
    bool drawn_ = false;

private:
    void Start();

    std::unique_ptr<Application> app_;
    Scene* scene_ = nullptr;
    std::filesystem::path contentFolder_;
    std::vector<Fault> seen_;
    std::size_t expected_ = 0;
};

}  // namespace tf::testing
