/*
 * Plays a whole developer level from the game's own content and checks the order in which a guard
 * notices, shoots, loses and searches for the agent. The fixture loads the scene, and the test
 * then steps it frame by frame, comparing the machine's current module with the rifle, look and
 * move modules and noting the first time each stage appears. The limits are checked after the run,
 * so a stage that was missed shows up as an empty optional.
 */
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/guns/rifle_shoot_mod_fsm.h"
#include "enemies/perception/field_of_view.h"
#include "enemies/perception/look_mod_fsm.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "player/character/player_stats_handler.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace tf {
namespace {

/// The developer scene of the guards' senses, played as it comes: the stick script walks the agent
/// behind the partition, out into the marksman's cone, and away.
class SensesSceneTest : public testing::GameTest {
protected:
    void SetUp() override {
        // The content folder has to be in the options before the base SetUp runs, and the scene is
        // loaded after it.
        options_.contentDir = TF_GAME_CONTENT;
        GameTest::SetUp();
        Scenes::Load("dev_senses");
        Step(2);
    }
};

TEST_F(SensesSceneTest, TheMarksmanSeesTheAgentOnlyPastThePartitionShootsLosesItAndGoesToLook) {
    auto* rifle = Search::FindObjectOfType<RifleShootModFSM>();
    ASSERT_NE(rifle, nullptr);
    auto* machine = rifle->object().Get<EnemyFSM>();
    auto* look = rifle->object().Get<LookModFSM>();
    auto* stats = Search::FindObjectOfType<PlayerStatsHandler>();
    ASSERT_TRUE(machine && look && stats);
    auto* cone = rifle->cone->object().Get<MeshRenderer>();
    const double start = Time::time();
    const float health = stats->Health();

    std::optional<double> aimed, hurt, searching, home;
    bool redWhileAiming = false, markWhileSearching = false;
    // Stops after 24 seconds of game time, so a guard that never gets home fails the checks below
    // instead of looping forever.
    while (Time::time() - start < 24 && !home) {
        Step();
        const double t = Time::time() - start;
        ModuleFSM* current = machine->Current();
        if (current == rifle && !aimed) aimed = t;
        if (current == rifle && cone->sharedMaterial() == rifle->aggro.get()) redWhileAiming = true;
        if (stats->Health() < health && !hurt) hurt = t;
        // Searching counts only after aiming, and home only after searching, so patrolling before
        // the first sighting is not taken for a later stage.
        if (aimed && current == look && !searching) searching = t;
        if (searching && current == look && look->questionMark->object().activeSelf()) markWhileSearching = true;
        if (searching && current == machine->_move.get()) home = t;
    }
    // Behind the partition from 2.3 s to 3.9 s, in the open from about 4.2 s.
    ASSERT_TRUE(aimed);
    EXPECT_GT(*aimed, 3.9) << "the partition hid the agent";
    EXPECT_LT(*aimed, 5.0);
    EXPECT_TRUE(redWhileAiming);
    ASSERT_TRUE(hurt) << "the rifle hit the agent";
    // Both times are sampled once a frame, and the 0.05 s of slack absorbs that rounding.
    EXPECT_GE(*hurt - *aimed, rifle->FireDelay() - 0.05) << "not before the fire delay";
    ASSERT_TRUE(searching) << "it went to look where it lost the agent";
    EXPECT_TRUE(markWhileSearching);
    EXPECT_TRUE(home) << "and went back to its rounds";
    EXPECT_TRUE(faults().empty());
}

}  // namespace
}  // namespace tf
