#include "enemies/bosses/boss_base_fsm.h"
#include "enemies/bosses/boss_fight_controller.h"
#include "enemies/bosses/boss_fsm.h"
#include "enemies/bosses/boss_phases_mod_fsm.h"
#include "enemies/bosses/boss_runner_mod_fsm.h"
#include "enemies/damage/damageable2.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh.h"
#include "flow/levels/level_end.h"
#include "integration/road_fixture.h"
#include "player/character/player_controls.h"
#include "player/character/player_stats_handler.h"
#include "ui/hud/ui_connector.h"
#include "ui/screens/boss_overlays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf {
namespace {

/// One boss's arena and the object whose children are its run points.
struct Arena {
    const char* scene;
    const char* runPoints;
};

class BossRoad : public testing::RoadTest, public ::testing::WithParamInterface<Arena> {
protected:
    /// Loads the arena and runs until play starts; returns the boss.
    BossBaseFSM& Open(const std::string& scene) {
        Scenes::Load(scene);
        Step(2);
        for (int frame = 0; frame < 600 && !(LevelStart::instance() && LevelStart::instance()->gameStarted); ++frame)
            Step();
        if (!LevelStart::instance() || !LevelStart::instance()->gameStarted)
            throw std::runtime_error("play did not start on " + scene);
        BossBaseFSM* boss = BossFightController::instance()->GetBoss();
        if (!boss) throw std::runtime_error("no boss on " + scene);
        return *boss;
    }

    /// Holds the finger toward the next corner of the way over the navigation mesh to `target`, as a
    /// player steers round the furniture.
    void StepToward(glm::vec3 target) {
        glm::vec3 aim = target;
        NavMeshPath path;
        if (NavMesh::CalculatePath(AgentAt(), target, NavMesh::AllAreas, path))
            for (const glm::vec3& corner : path.corners)
                if (glm::length(glm::vec2(corner.x - AgentAt().x, corner.z - AgentAt().z)) > 0.3f) {
                    aim = corner;
                    break;
                }
        Hold(glm::vec2(aim.x - AgentAt().x, aim.z - AgentAt().z));
    }
};

TEST_P(BossRoad, TheOpeningFreezesTheAgentThenEveryPhaseEndsOnItsPointAndTheLevelFinishesAfterTheDeath) {
    const Arena arena = GetParam();
    BossBaseFSM& boss = Open(arena.scene);
    Damageable2& health = *boss.GetDamageable();
    PlayerControls2& controls = *GameConnector::PlayerControls();
    const double opened = Time::time();

    // The opening: frozen agent, the boss turned to it, the name shown and gone, then the fight.
    Step(60);
    EXPECT_FALSE(controls.enabled()) << "the agent is frozen for five seconds";
    EXPECT_TRUE(boss.bossLook);
    EXPECT_FALSE(boss.Active());
    while (Time::time() - opened < 3.6) Step();
    UIBossFightLabel* label = UIConnector::GetBossFightLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->object().activeInHierarchy()) << "the name is up after the camera reached the boss";
    while (Time::time() - opened < 5.1) Step();
    EXPECT_TRUE(controls.enabled()) << "the controls are back after five seconds";
    EXPECT_FALSE(boss.bossLook);
    while (Time::time() - opened < 5.6) Step();
    EXPECT_TRUE(boss.Active() || !dynamic_cast<BossFSM*>(&boss)) << "the fight starts once the camera is back";

    // The fight: straight at the boss, again and again. After every hit that leaves it alive the
    // boss runs to its next point (a hit during the run skips one), and is found standing exactly on
    // it when the phase ends.
    Transform& points = Find(arena.runPoints).transform();
    std::vector<glm::vec3> targets;
    for (Transform* point : points.children()) targets.push_back(point->position());
    ASSERT_FALSE(targets.empty());
    int hits = 0;
    health.EventDamage.Add(boss, [&hits](float, glm::vec3) { ++hits; });
    auto* runner = dynamic_cast<BossRunnerModFSM*>(boss.GetPhases().get());
    ASSERT_NE(runner, nullptr);
    int phasesEnded = 0;
    for (int frame = 0; frame < 90 * 60 && !health.Died(); ++frame) {
        StepToward(boss.transform().position());
        if (hits == phasesEnded || health.Died()) continue;
        // Hit: stand back and watch the boss run, then go after it where it stopped.
        Lift();
        for (int waited = 0; waited < 10 * 60 && !runner->isFinished() && !health.Died(); ++waited) Step();
        if (health.Died()) break;  // struck down as it ran past
        ASSERT_TRUE(runner->isFinished()) << "the run after hit " << hits << " ended; the boss is at "
                                          << boss.transform().position().x << ", " << boss.transform().position().z;
        const glm::vec3 point = targets[static_cast<std::size_t>(runner->BossPointN()) % targets.size()];
        const glm::vec3 at = boss.transform().position();
        EXPECT_NEAR(at.x, point.x, 0.05f) << "run " << runner->BossPointN();
        EXPECT_NEAR(at.z, point.z, 0.05f) << "run " << runner->BossPointN();
        phasesEnded = hits;
    }
    ASSERT_TRUE(health.Died()) << "the agent reached and beat the boss; health left " << health.Health() << " agent "
                               << GameConnector::PlayerStats()->Health() << " at " << AgentAt().x << "," << AgentAt().z
                               << " boss at " << boss.transform().position().x << "," << boss.transform().position().z
                               << " current " << (boss.Current() ? typeid(*boss.Current()).name() : "-");
    Lift();
    EXPECT_EQ(hits, static_cast<int>(health.HealthMax()) - 1) << "every hit but the last is a phase";
    EXPECT_GT(GameConnector::PlayerStats()->Health(), 0) << "the agent lives";

    // The finish comes 1.5 s after the death.
    LevelEnd& end = *LevelEnd::instance();
    const double died = Time::time();
    while (!end.gameplayEnded() && Time::time() - died < 3) Step();
    EXPECT_TRUE(end.gameplayEnded());
    EXPECT_NEAR(Time::time() - died, 1.5, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossRoad,
                         ::testing::Values(Arena{"bosses/boss_1", "RunPoints"}, Arena{"bosses/boss_2", "RunPoints"},
                                           Arena{"bosses/boss_3", "RunPoints"}, Arena{"bosses/boss_4", "RunPoints"},
                                           Arena{"bosses/boss_5", "RunPoints"}, Arena{"bosses/boss_6", "RunPoints"},
                                           Arena{"bosses/boss_7", "RunPoints"}, Arena{"bosses/boss_8", "RunPoints"}),
                         [](const ::testing::TestParamInfo<Arena>& info) {
                             return std::string(info.param.scene).substr(std::string("bosses/").size());
                         });

}  // namespace
}  // namespace tf
