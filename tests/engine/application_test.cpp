#include "engine/application.h"
#include "engine/core/time.h"
#include "engine/prefs/pref_store.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tf {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AppFrame : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("tf-app-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        AppOptions options;
        options.dataDir = dir;
        Restart(options);
    }
    void TearDown() override {
        AppTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(AppFrame, TheStoreIsSavedBetweenFramesWhenAskedOnSceneChangesAndWithinASecond) {
    PrefStore& prefs = app().prefs();
    prefs.SetInt("G_Current_Level", 3);
    prefs.RequestSave();
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json")) << "nothing is written inside a frame's work";
    Step();
    EXPECT_NE(ReadFile(dir / "prefs.json").find("\"G_Current_Level\": 3"), std::string::npos);

    prefs.SetInt("G_Current_Level", 4);
    app().world().SetSceneBuilder([](std::string_view, Scene&) { return true; });
    Scenes::Load("Next");
    Step();
    EXPECT_NE(ReadFile(dir / "prefs.json").find("\"G_Current_Level\": 4"), std::string::npos);

    prefs.SetInt("G_Current_Level", 5);
    Step(10);
    EXPECT_EQ(ReadFile(dir / "prefs.json").find("\"G_Current_Level\": 5"), std::string::npos);
    app().SetClock([] { return 1e6; });  // a second and more later
    Step();
    EXPECT_NE(ReadFile(dir / "prefs.json").find("\"G_Current_Level\": 5"), std::string::npos);
}

TEST_F(AppFrame, TimeScaleLongFramesAndPhysicsSteps) {
    Time::SetTimeScale(0.5f);
    Step(1, 1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kMaxFrameTime) << "a long frame counts as at most 0.1 s";
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaxFrameTime * 0.5f);
    EXPECT_EQ(Time::frameCount(), 1u);
    // 0.05 s of game time covers two physics steps of 0.02 s.
    EXPECT_NEAR(Time::fixedTime(), 0.04, 1e-9);
}

TEST_F(AppFrame, BothRandomSourcesRepeatForASeedAndDiffer) {
    const float first = app().random().Value();
    const float pick = app().pickRandom().Value();
    EXPECT_NE(first, pick);
    AppOptions options;
    options.seed = 1;
    Restart(options);
    EXPECT_EQ(app().random().Value(), first);
    EXPECT_EQ(app().pickRandom().Value(), pick);
}

}  // namespace
}  // namespace tf
