/*
 * Drives a whole application frame by frame, with Step() or with Run(), and checks what happens
 * around a frame: saving preferences, advancing game time, recording faults, pacing and quitting.
 * The AppFrame fixture restarts the application on a data directory of its own, so its tests can
 * look for saved values in prefs.json on disk. Tests that call Run() first add a Quitter, which
 * counts frames down and asks the application to quit, as the loop would not end otherwise. Two
 * tests construct their applications directly, for pacing in real time and for a window that fails
 * to open.
 */
#include "engine/application.h"
#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tf {
namespace {

// A file that cannot be opened reads as an empty string, so a search in it gives npos instead of
// an error.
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
        // The process id keeps test processes that run at the same time out of each other's
        // directories.
        dir = std::filesystem::temp_directory_path() / ("tf-app-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        AppOptions options;
        options.dataDir = dir;
        Restart(options);
    }
    void TearDown() override {
        // The directory goes after the base teardown, so nothing that teardown might still write
        // is left behind.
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
    // No save is requested this time: the scene change alone has to bring the value 4 to disk.
    Scenes::Load("Next");
    Step();
    EXPECT_NE(ReadFile(dir / "prefs.json").find("\"G_Current_Level\": 4"), std::string::npos);

    // With neither a request nor a scene change, ten steps leave the 5 in memory. Once the clock
    // has jumped, a single step writes it.
    prefs.SetInt("G_Current_Level", 5);
    Step(10);
    EXPECT_EQ(ReadFile(dir / "prefs.json").find("\"G_Current_Level\": 5"), std::string::npos);
    app().SetClock([] { return 1e6; });  // a second and more later
    Step();
    EXPECT_NE(ReadFile(dir / "prefs.json").find("\"G_Current_Level\": 5"), std::string::npos);
}

TEST_F(AppFrame, TimeScaleLongFramesAndPhysicsSteps) {
    Time::SetTimeScale(0.5f);
    // The order matters: 1 s is cut to 0.1 s and then halved to 0.05 s. Scaling first would give
    // 0.5 s, cut to 0.1 s. After two physics steps 0.01 s remains, too little for a third.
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
    // SetUp names no seed, so these draws match the earlier ones because the fixture's application
    // ran with seed 1 too.
    options.seed = 1;
    Restart(options);
    EXPECT_EQ(app().random().Value(), first);
    EXPECT_EQ(app().pickRandom().Value(), pick);
}

/// Quits after a number of frames, and notes what the application tells it.
class Quitter : public Component {
public:
    int framesLeft = 1;
    int exitCode = 0;
    // Shared by all instances and kept from test to test, so a test that reads the tallies clears
    // them first.
    static inline int quits = 0;
    static inline std::vector<bool> pauses;

protected:
    void OnFrame() override {
        // A count of 5 asks on the fifth call, and just once, because the test is for exactly
        // zero. A count that starts at 0 steps past it to -1 and does not ask.
        if (--framesLeft == 0) Application::Get().Quit(exitCode);
    }
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

TEST_F(AppFrame, GoingToTheBackgroundSavesAndQuittingEndsTheLoopWithItsCode) {
    Quitter& quitter = Make("Quitter").Add<Quitter>();
    Quitter::quits = 0;
    Quitter::pauses.clear();
    app().prefs().SetInt("G_Money", 12);
    app().SetPaused(true);
    EXPECT_EQ(Quitter::pauses, std::vector<bool>{true});
    EXPECT_NE(ReadFile(dir / "prefs.json").find("\"G_Money\": 12"), std::string::npos) << "saved on the way out";
    app().SetPaused(false);
    EXPECT_EQ(Quitter::pauses, (std::vector<bool>{true, false}));

    // Set before the first frame runs, since the default count of 1 would end the loop after one
    // frame.
    quitter.framesLeft = 5;
    quitter.exitCode = 3;
    app().prefs().SetInt("G_Money", 13);
    const std::uint64_t before = Time::frameCount();
    EXPECT_EQ(app().Run(), 3);
    EXPECT_EQ(Time::frameCount() - before, 5u) << "the frame that asked to quit is the last";
    EXPECT_EQ(Quitter::quits, 1);
    EXPECT_NE(ReadFile(dir / "prefs.json").find("\"G_Money\": 13"), std::string::npos) << "saved on quitting";
}

TEST_F(AppFrame, AFrameThatThrowsOutsideAnyCallbackIsAFaultAndTheLoopGoesOn) {
    Quitter& quitter = Make("Quitter").Add<Quitter>();
    quitter.framesLeft = 3;
    int reads = 0;
    app().SetClock([&reads] {
        // Reads after the third succeed again, so one fault is expected and the countdown can
        // still reach zero and end Run().
        if (++reads == 3) throw std::runtime_error("the clock broke");
        return 0.0;
    });
    ExpectFaults(1);
    EXPECT_EQ(app().Run(), 0);
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].where, "the frame loop");
    EXPECT_EQ(faults()[0].what, "the clock broke");
    EXPECT_EQ(Time::frameCount(), 3u) << "the frame after the broken one ran";
}

/// Only owns a subscription, which throws.
class Bell : public Component {};

TEST_F(AppFrame, FaultsSayWhereTheyHappened) {
    app().AddPhaseHook(Phase::Tweens, "test step", [thrown = false]() mutable {
        // The flag is raised before the throw, so the hook fails in the first step and does
        // nothing in the second. Otherwise there would be a fourth fault.
        if (std::exchange(thrown, true)) return;
        throw std::runtime_error("hook broke");
    });
    Types::Register<Bell>("Bell");
    Event<> rung;
    Bell& bell = Make("Porch").Add<Bell>();
    rung.Add(bell, [] { throw std::runtime_error("subscriber broke"); });
    app().world().SetBuildList({"Only"});
    ExpectFaults(3);
    Step();
    rung.Invoke();
    Scenes::Load(4);
    Step();
    ASSERT_EQ(faults().size(), 3u);
    EXPECT_EQ(faults()[0].where, "test step");
    EXPECT_EQ(faults()[1].where, "event subscriber of Bell on Porch");
    EXPECT_EQ(faults()[2].what, "there is no scene at build index 4 (the build list holds 1)");
}

TEST(AppLoop, NeverRunsAboveTheTargetFrameRate) {
    // A rate of 0 or less would leave the loop uncapped: it means the default.
    for (const auto& [asked, paced] : {std::pair{50, 50}, std::pair{0, 60}, std::pair{-1, 60}}) {
        SCOPED_TRACE(asked);
        AppOptions options;
        options.headless = true;
        options.seed = 1;
        Application app(options);
        Scene& scene = app.world().CreateScene("Test");
        constexpr int kFrames = 10;
        Time::SetTargetFrameRate(asked);
        EXPECT_EQ(Time::targetFrameRate(), paced);
        SceneObject::Create("Quitter", scene).Add<Quitter>().framesLeft = kFrames;
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_EQ(app.Run(), 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // Ten frames have at least nine waits between them: 0.18 s at a rate of 50 and 0.15 s at
        // 60. There is no upper bound, as a busy machine may take longer.
        EXPECT_GE(seconds, (kFrames - 1) / static_cast<double>(paced));
        EXPECT_EQ(Time::frameCount(), static_cast<std::uint64_t>(kFrames));
    }
}

TEST_F(AppFrame, TheTargetFrameRateKeepsHighRatesUpToACap) {
    Time::SetTargetFrameRate(999);
    EXPECT_EQ(Time::targetFrameRate(), 999) << "the benchmark's rate";
    Time::SetTargetFrameRate(100000);
    EXPECT_EQ(Time::targetFrameRate(), Time::kMaxFrameRate);
}

TEST(AppStart, AnApplicationThatCannotOpenItsWindowLeavesRoomForTheNext) {
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string driver = saved ? saved : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_THROW(Application{AppOptions{}}, WindowError);
    if (saved)
        setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(Application::Exists());
    AppOptions headless;
    headless.headless = true;
    EXPECT_NO_THROW(Application{headless});
}

}  // namespace
}  // namespace tf
