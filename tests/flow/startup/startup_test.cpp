/*
 * Runs the start-up path against small scenes written to the content folder, from the splash
 * through the optional benchmark to the first level. Opening the start scene alone isn't enough to
 * move on: the splash is held until StartSdk has initialised the publisher's SDK, and later times
 * count from there. Saved preferences decide whether the benchmark runs, so tests that skip it set
 * them before Open. Further tests cover the simpler start component, the core scene that
 * accompanies levels, and the title picked by channel.
 */
#include "engine/application.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/ui/rect_transform.h"
#include "flow/startup/benchmark_scene.h"
#include "flow/startup/core_scene_loader.h"
#include "flow/startup/game_start.h"
#include "sdk/publisher/publisher_sdk.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tf {
namespace {

// Both limits belong to the higher rating: 45 is High and 44.9 Medium, 30 is Medium and 29.9 Low.
// Zero, as from a run that measured nothing, is Low as well.
TEST(BenchmarkRating, AveragesAtTheThresholdsRateUp) {
    struct Case {
        float fps;
        BenchmarkResult result;
    };
    for (const Case& c : std::vector<Case>{{60, BenchmarkResult::High},
                                           {45.0f, BenchmarkResult::High},
                                           {44.9f, BenchmarkResult::Medium},
                                           {30.0f, BenchmarkResult::Medium},
                                           {29.9f, BenchmarkResult::Low},
                                           {0, BenchmarkResult::Low}})
        EXPECT_EQ(BenchmarkScene::Rate(c.fps), c.result) << c.fps;
}

/// A start scene, a benchmark scene and one level, in the build order the game has.
class StartUpTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteFiles();
    }
    // Kept apart from SetUp because ChannelTitles has to write the same files again after it
    // restarts the application. The flow names one pack and the pack one level, so "Level" is the
    // sole scene the saved progress can lead to.
    void WriteFiles() {
        WriteContent("build.yaml", "- Start\n- Level\n- Bench\n- CoreScene\n");
        WriteContent("flow/pack.yaml", "type: LevelPack\nlevelsQueue: [{scene: {scenePath: Level}}]\n");
        WriteContent("flow/flow.yaml", "type: LevelsFlow\ntutorLocationPack: {levels: [flow/pack]}\n");
        WriteContent("scenes/Level.yaml", "objects: [{name: LevelRoot}]\n");
        WriteContent("scenes/CoreScene.yaml", "objects: [{name: Core}]\n");
        WriteContent("scenes/Bench.yaml", "objects: [{name: Benchmark, components: [{type: BenchmarkScene}]}]\n");
        WriteContent("scenes/Start.yaml", R"(
            objects:
              - name: Canvas
                rect: true
                components: [{type: Canvas}]
                children:
                  - {name: Title, rect: true}
                  - {name: TitleHw, rect: true}
                  - {name: TitleXb, rect: true}
                  - {name: Bar, rect: {sizeDelta: [10, 40]}}
              - name: Start
                components:
                  - type: GameStartCustom
                    flow: flow/flow
                    benchmarkScene: {scenePath: Bench}
                    bar: /Canvas/Bar
                    obj_title: /Canvas/Title
                    hw_title: /Canvas/TitleHw
                    xb_title: /Canvas/TitleXb
        )");
    }
    void Open() {
        // The order matters: Load(0) opens the first entry, so Start has to lead the list. The
        // step afterwards lets the load take effect before a test looks at the scene.
        app().world().SetBuildList({"Start", "Level", "Bench", "CoreScene"});
        Scenes::Load(0);
        Step();
    }
    // Gives the bar's fill as a fraction of its full width. The bar lives in the start scene, so
    // this may be called only while that scene is loaded; afterwards Find has nothing to return
    // and the dereference would crash.
    float BarWidth() {
        auto* rect = dynamic_cast<RectTransform*>(&Search::Find("Canvas/Bar")->transform());
        return rect->sizeDelta().x / GameStartCustom::kBarWidth;
    }
    void StartSdk() {
        app().FindService<PublisherSdk>()->Initialize("abcdefg");
        // The wait is capped at ten frames, so an SDK that never gets ready makes the test's later
        // checks fail rather than hang it.
        for (int i = 0; i < 10 && !app().FindService<PublisherSdk>()->IsInitialized(); ++i) Step();
        Step();  // the splash sees it in its next frame
    }
};

TEST_F(StartUpTest, TheFirstRunPlaysTheSplashMeasuresOnceAndLoadsTheSavedLevel) {
    Open();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(BarWidth(), 0.1f) << "waits for the publisher's SDK however long it takes";
    StartSdk();
    StepSeconds(0.2f);
    EXPECT_NEAR(BarWidth(), 0.2f, 0.01f);
    StepSeconds(1.05f);
    EXPECT_GT(BarWidth(), 0.2f);
    EXPECT_LT(BarWidth(), 0.6f);
    StepSeconds(0.4f);
    EXPECT_NEAR(BarWidth(), 0.6f, 0.06f);
    EXPECT_FALSE(Scenes::ByName("Bench").IsValid());
    StepSeconds(0.65f);
    EXPECT_TRUE(Scenes::ByName("Bench").IsValid()) << "2.2 s after the SDK is ready";
    EXPECT_EQ(Scenes::Active().name(), "Start");
    StepSeconds(2.5f);
    EXPECT_EQ(Scenes::Active().name(), "Level");
    // The default of 1 makes a missing key fail here, so the 0 must really have been stored.
    EXPECT_EQ(app().prefs().GetInt(GameStartCustom::BENCHMARK_NEEDED, 1), 0);
    EXPECT_TRUE(app().prefs().HasKey(GameStartCustom::BENCHMARK_RESULT));
    EXPECT_FALSE(Scenes::ByName("Bench").IsValid()) << "a single-mode load ends the start and the benchmark";
}

TEST_F(StartUpTest, LaterRunsApplyTheStoredQualityAndGoStraightToTheLevel) {
    app().prefs().SetInt(GameStartCustom::BENCHMARK_NEEDED, 0);
    app().prefs().SetInt(GameStartCustom::BENCHMARK_RESULT, 2);
    // Quality starts at Low so that the High checked at the end can come only from the stored
    // result 2.
    app().SetQuality(Quality::Low);
    Open();
    StartSdk();
    // 2.1 s and then 2.4 s bracket the 2.2 s splash, so the level may load neither early nor much
    // late.
    StepSeconds(2.1f);
    EXPECT_EQ(Scenes::Active().name(), "Start");
    StepSeconds(0.3f);
    EXPECT_EQ(Scenes::Active().name(), "Level");
    EXPECT_EQ(app().quality(), Quality::High);
    EXPECT_FALSE(Scenes::ByName("Bench").IsValid());
}

TEST_F(StartUpTest, TheCoreSceneComesWithEveryLevelAfreshButNotWithTheStart) {
    // The SDK isn't started in this test, so the splash can't move on by itself and the level
    // loads below are the only ones.
    CoreSceneLoader::Init(app());
    app().prefs().SetInt(GameStartCustom::BENCHMARK_NEEDED, 0);
    Open();
    Step(2);
    EXPECT_FALSE(Scenes::ByName("CoreScene").IsValid());
    Scenes::Load("Level");
    Step(3);
    const SceneId first = Scenes::ByName("CoreScene");
    EXPECT_TRUE(first.IsValid());
    EXPECT_EQ(Scenes::Active().name(), "Level");
    // Loading the same level again matters because names can't tell the two core scenes apart;
    // only the differing ids show that the old one was replaced.
    Scenes::Load("Level");
    Step(3);
    const SceneId second = Scenes::ByName("CoreScene");
    EXPECT_TRUE(second.IsValid());
    EXPECT_FALSE(first == second) << "a fresh copy";
    EXPECT_EQ(CoreSceneLoader::loadedCoreScene(), second);
}

TEST_F(StartUpTest, TheSimpleStartWaitsForThePublisherThenLoadsTheSecondSceneOfTheBuild) {
    WriteContent("scenes/Simple.yaml", "objects: [{name: Start, components: [{type: GameStart}]}]\n");
    // The shorter list replaces the usual one, which puts Level at index 1, right behind the
    // simple start scene.
    app().world().SetBuildList({"Simple", "Level"});
    Scenes::Load(0);
    StepSeconds(1);
    EXPECT_EQ(Scenes::Active().name(), "Simple");
    StartSdk();
    Step(3);
    EXPECT_EQ(Scenes::Active().name(), "Level");
}

class ChannelTitles : public StartUpTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChannelTitles, OnlyTheChannelsOwnTitleShows) {
    // The data folder sits beside the content folder under the same name plus "-data", outside the
    // content itself. The channel name must be written there before Restart, since the options
    // carry the folder into the new application.
    const std::filesystem::path data = ContentFolder().parent_path() / (ContentFolder().filename().string() + "-data");
    std::filesystem::create_directories(data);
    std::ofstream(data / "services.json") << R"({"channel": {"name": ")" << GetParam() << R"("}})";
    AppOptions options;
    options.contentDir = ContentFolder();
    options.dataDir = data;
    Restart(options);
    WriteFiles();
    Open();
    const std::string channel = GetParam();
    EXPECT_EQ(Search::Find("Canvas/TitleHw") != nullptr, channel == "huawei");
    EXPECT_EQ(Search::Find("Canvas/TitleXb") != nullptr, channel == "opposd");
    // Names other than the two special ones fall back to the plain title, so exactly one title is
    // found for each parameter. The checks are non-fatal, which lets the folder's removal below
    // run even when one fails.
    EXPECT_EQ(Search::Find("Canvas/Title") != nullptr, channel != "huawei" && channel != "opposd");
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Names, ChannelTitles, ::testing::Values("", "huawei", "opposd", "other"));

}  // namespace
}  // namespace tf
