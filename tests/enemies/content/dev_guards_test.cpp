#include "app/game.h"
#include "enemies/damage/damageable2.h"
#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/damage/loot_on_death.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/fsm/patrol_mod_fsm.h"
#include "enemies/fsm/sweep_mod_fsm.h"
#include "engine/animation/ragdoll.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace tf {
namespace {

/// The guards' developer scene, run without a window.
class DevGuardsScene : public testing::GameTest {
protected:
    void SetUp() override {
        options_.contentDir = TF_GAME_CONTENT;
        GameTest::SetUp();
        Scenes::Load("dev_guards");
        Step(2);
    }
    static SceneObject& Guard(const char* name) {
        SceneObject* guard = Search::Find(name);
        if (!guard) throw std::runtime_error(std::string("no guard ") + name);
        return *guard;
    }
};

TEST_F(DevGuardsScene, WalkersGoRoundWallsOnTheFloorAndTheOthersTurn) {
    const std::vector<const char*> walkers{"Walker", "Looper", "Rounder"};
    std::map<std::string, std::vector<int>> legs;
    float sweepMin = 0, sweepMax = 0;
    int watcherTurns = 0, lastTurn = 0;
    for (int frame = 0; frame < 60 * 45; ++frame) {
        Step();
        for (const char* name : walkers) {
            SceneObject& guard = Guard(name);
            const glm::vec3 at = guard.transform().position();
            ASSERT_NEAR(at.y, 0, 1e-3f) << name << " left the floor on frame " << frame;
            ASSERT_TRUE(at.x > -5.7f && at.x < 5.7f && at.z > 0.3f && at.z < 15.7f)
                << name << " went through a wall on frame " << frame;
            std::vector<int>& seen = legs[name];
            const int target = guard.Get<PatrolModFSM>()->PatrolPoint();
            if (seen.empty() || seen.back() != target) seen.push_back(target);
        }
        const float off = DeltaAngle(200, Guard("Sweeper").transform().eulerAngles().y);
        sweepMin = std::min(sweepMin, off);
        sweepMax = std::max(sweepMax, off);
        const int turn = Guard("Watcher").Get<PatrolModFSM>()->HalfTurn();
        if (turn != lastTurn) ++watcherTurns;
        lastTurn = turn;
    }
    // Each has walked its whole chain at least twice: none stuck on a wall's end or a corner.
    EXPECT_GE(legs["Walker"].size(), 6u);
    EXPECT_EQ(std::vector<int>(legs["Walker"].begin(), legs["Walker"].begin() + 4), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_GE(legs["Looper"].size(), 9u) << "the loop whose legs cut across a wall";
    EXPECT_EQ(std::vector<int>(legs["Looper"].begin(), legs["Looper"].begin() + 6),
              (std::vector<int>{0, 1, 2, 3, 0, 1}));
    EXPECT_GE(legs["Rounder"].size(), 9u);
    EXPECT_NEAR(sweepMin, -55, 2);
    EXPECT_NEAR(sweepMax, 55, 2);
    EXPECT_GE(watcherTurns, 6);
}

TEST_F(DevGuardsScene, AKilledWalkerFliesLandsAndComesToRestInsideTheRoom) {
    SceneObject& walker = Guard("Walker");
    StepSeconds(2.5f);  // under way along its line, then struck as hard as the first weapon strikes
    // Without an agent to fly to, its coins would lie spinning where they fell, against the body.
    walker.Get<LootOnDeath>()->lootAmount = 0;
    walker.Get<Damageable2>()->DoDamage(1, {-1, 0, 0}, {30, 8, 0});
    const Transform& hips = *walker.Get<EnemyRagdoll>()->RootBone();
    const float struckAt = hips.position().x;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        Step();
        ASSERT_GT(hips.position().y, 0.02f) << "a bone went under the floor on frame " << frame;
    }
    EXPECT_GT(hips.position().x, struckAt + 1.5f) << "thrown along the hit";
    EXPECT_TRUE(walker.Get<Ragdoll>()->atRest());
    EXPECT_LT(hips.position().y, 0.45f) << "lying down";
    EXPECT_GT(hips.position().x, -5.6f);
    EXPECT_LT(hips.position().x, 5.6f) << "the wall stopped it";
    EXPECT_FALSE(walker.Get<EnemyFSM>()->enabled());
}

/// The same scene drawn, with the camera close on one guard at a time. With TF_TEST_SHOTS set the
/// pictures are saved: a walk, a half turn and a fall, for a person to judge.
class DevGuardsLook : public testing::RenderTest {
protected:
    void SetUp() override {
        size_ = {540, 960};
        RenderTest::SetUp();
        app::RegisterSubsystems();
        Scenes::Load("dev_guards");
        Step(2);
    }
    /// The game's view, about 11 units across, centred on `target`.
    static void Frame(glm::vec3 target) {
        Camera& camera = *Camera::main();
        const glm::vec3 forward = Euler({54.7f, 0, 0}) * glm::vec3(0, 0, 1);
        camera.transform().SetPosition(target - forward * 17.0f);
    }
    /// Runs frames without drawing the world.
    void Run(int frames) {
        Camera& camera = *Camera::main();
        camera.SetEnabled(false);
        Step(frames);
        camera.SetEnabled(true);
    }
    void Strip(const char* name, int pictures, int framesBetween) {
        const bool saving = std::getenv("TF_TEST_SHOTS") != nullptr;
        for (int i = 0; i < pictures; ++i) {
            Frame(Search::Find(name)->transform().position());
            if (saving) Draw();
            Run(framesBetween);
        }
    }
};

TEST_F(DevGuardsLook, GuardsAreDrawnInWarmColoursOverTheFloor) {
    SceneObject& walker = *Search::Find("Walker");
    Frame(walker.transform().position());
    const Image image = Draw();
    const glm::vec3 chest = Camera::main()->WorldToScreenPoint(walker.transform().position() + glm::vec3(0, 1.2f, 0));
    const glm::ivec4 pixel = testing::Pixel(image, static_cast<int>(chest.x), size_.y - 1 - static_cast<int>(chest.y));
    EXPECT_GT(pixel.x, pixel.z + 40) << "the guard's orange shirt";
    PatrolModFSM& walk = *walker.Get<PatrolModFSM>();
    for (int frame = 0; frame < 600 && walk.PatrolPoint() != 1; ++frame) Step();
    Step(100);               // its wait at the first point, and the first steps
    Strip("Walker", 10, 4);  // walking its line
    PatrolModFSM& watch = *Search::Find("Watcher")->Get<PatrolModFSM>();
    for (int frame = 0; frame < 600 && !watch.IsRotated(); ++frame) Run(1);  // a turn under way ends
    for (int frame = 0; frame < 600 && watch.IsRotated(); ++frame) Run(1);   // and the next begins
    Strip("Watcher", 10, 8);                                                 // a half turn on the spot
    walker.Get<Damageable2>()->DoDamage(1, {-1, 0, 0}, {30, 8, 0});
    Strip("Walker", 12, 5);  // the fall
}

}  // namespace
}  // namespace tf
