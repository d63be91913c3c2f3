/*
 * Checks the order of events in scene loads and unloads by letting component hooks and scene
 * signals write into one log. The fixture registers a build list and a builder that gives each
 * scene a root with a logging component, so a load request followed by a step leaves a readable
 * sequence of entries. Requests only take effect as frames are stepped, which is why the tests
 * compare state before and after a step. A last test restarts the application to see what carries
 * over.
 */
#include "engine/core/per_run.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf {
namespace {

/// Writes down what it sees of its own life, to check the order of a load.
class Witness : public Component {
public:
    // The hooks write through this pointer without a check, so it must be set before the first
    // Witness is added. SetUp points it at the log of the current test.
    static inline std::vector<std::string>* log = nullptr;

protected:
    void OnCreate() override { log->push_back(object().name() + ".create"); }
    void OnStart() override { log->push_back(object().name() + ".start"); }
    void OnDestroy() override { log->push_back(object().name() + ".destroy"); }
};

/// A scene-changed listener that asks for a companion scene, as the core scene loader does.
class Companion : public Component {};

class SceneLoads : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Witness::log = &log;
        listener = &Make("Listener");
        // The signal handlers below are tied to this object. It has to outlive Single loads, or
        // they would fall silent at the very change they are meant to record.
        SceneObject::DontDestroyOnLoad(*listener);
        // Positions in this list are the build indices: Start is 0, Level 1 and Core 2.
        app().world().SetBuildList({"Start", "Level", "Core"});
        app().world().SetSceneBuilder([](std::string_view name, Scene& scene) {
            // Returning false reports that the scene cannot be built, before anything has been
            // created in it.
            if (name == "Missing") return false;
            SceneObject& root = SceneObject::Create(std::string(name) + "Root", scene);
            root.Add<Witness>();
            return true;
        });
        Scenes::activeSceneChanged().Add(
            *listener, [this](SceneId from, SceneId to) { log.push_back("active " + from.name() + ">" + to.name()); });
        Scenes::sceneLoaded().Add(*listener,
                                  [this](SceneId scene, LoadMode) { log.push_back("loaded " + scene.name()); });
        Scenes::sceneUnloaded().Add(*listener, [this](SceneId) { log.push_back("unloaded"); });
    }

    std::vector<std::string> log;
    SceneObject* listener = nullptr;
};

TEST_F(SceneLoads, SingleLoadReplacesScenesAtTheEndOfTheFrameThenWakesThenStarts) {
    SceneObject& old = Make("Old");
    old.Add<Witness>();
    Ref<SceneObject> oldRef(old);
    Step();
    // Drops the create and start entries of the old object, so that only the load's own events are
    // compared.
    log.clear();
    Scenes::Load("Level");
    EXPECT_TRUE(log.empty()) << "nothing happens before the end of the frame";
    Step();
    EXPECT_FALSE(oldRef);
    // The name before ">" is empty because the old scene is already unloaded when the active scene
    // changes. The new root is created only after that change.
    EXPECT_EQ(log, (std::vector<std::string>{"Old.destroy", "unloaded", "active >Level", "LevelRoot.create",
                                             "loaded Level"}));
    Step();
    EXPECT_EQ(log.back(), "LevelRoot.start");
    EXPECT_EQ(Scenes::Active().buildIndex(), 1);
}

TEST_F(SceneLoads, AdditiveAndAsyncLoadsAndUnloads) {
    Scenes::Load("Level");
    Step();
    Scenes::Load("Core", LoadMode::Additive);
    Step();
    // Level and Core are counted; the listener kept across loads adds nothing.
    EXPECT_EQ(Scenes::Count(), 2);
    EXPECT_EQ(Scenes::Active().name(), "Level");

    log.clear();
    auto load = Scenes::LoadAsync(0, LoadMode::Single);
    bool completed = false;
    load->completed.Add(*listener, [&] { completed = true; });
    EXPECT_FALSE(load->isDone());
    Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(Scenes::Active().name(), "Start");

    auto unload = Scenes::UnloadAsync(Scenes::ByName("Start"));
    ASSERT_NE(unload, nullptr);
    Step(2);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(Scenes::UnloadAsync(SceneId{12345}), nullptr);
}

TEST_F(SceneLoads, ACompanionSceneAskedForOnEveryChangeIsFreshEachTime) {
    // Reloads the core scene at every change of the active scene, dropping the old copy first.
    SceneId core;
    Scenes::activeSceneChanged().Add(*listener, [&](SceneId, SceneId to) {
        // Core's own activation is ignored, since reacting to it would ask for Core again.
        if (to.name() == "Core" || !to.IsValid()) return;
        if (core.IsValid()) Scenes::UnloadAsync(core);
        Scenes::Load("Core", LoadMode::Additive);
    });
    Scenes::sceneLoaded().Add(*listener, [&](SceneId scene, LoadMode) {
        if (scene.name() == "Core") core = scene;
    });
    Scenes::Load("Level");
    // The change raised while Level loads is what requests Core, so more than one frame is given
    // for both to land.
    Step(2);
    const SceneId first = core;
    EXPECT_TRUE(first.IsValid());
    Scenes::Load("Level");
    Step(3);
    EXPECT_TRUE(core.IsValid());
    EXPECT_NE(core, first);
    // Both copies have the same name, yet the old id goes stale and is not reused for the new one.
    EXPECT_FALSE(first.IsValid());
}

TEST_F(SceneLoads, AMissingSceneIsAFaultAndTheOldScenesStay) {
    ExpectFaults(1);
    Scenes::Load("Missing", LoadMode::Additive);
    Step();
    // "Test" is the scene that was active before the failed request.
    EXPECT_EQ(Scenes::Active().name(), "Test");
}

using PerRunState = testing::AppTest;

TEST_F(PerRunState, PerRunStateStartsAfreshWithEachApplication) {
    // Being static, the holder itself outlives the restart; only its value goes back from 5 to 0.
    // A Ref into the former application reads as empty.
    static PerRun<int> counter;
    *counter = 5;
    Ref<SceneObject> object(Make("Kept"));
    Restart();
    EXPECT_EQ(*counter, 0);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace tf
