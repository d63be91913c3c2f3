/*
 * Plays the shipped tutorial floors from the start lift to the exit lift, with the real content in
 * place of a made-up scene. One parameterised test walks each floor's navigation mesh; the others
 * use the first floor to check when the exit lift takes the agent, when it rises and how a death
 * changes the end of the level. Most tests first let 3.5 s pass, as the agent is not under control
 * before the start lift has arrived. They then set the agent down in the exit's doorway and follow
 * `gone`, gameplayEnded() and the saved level.
 */
#include "enemies/fsm/enemy_collection.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "flow/levels/elevators.h"
#include "flow/levels/level_end.h"
#include "flow/levels/level_start.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

/// The tutorial's floors as the game ships them, without a window.
class TutorialFloors : public testing::GameTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The content folder has to be set before the base SetUp starts the game. The fixture serves
    // TEST_F as well, and in those GetParam() must not be called, as they have no parameter.
    void SetUp() override {
        options_.contentDir = TF_GAME_CONTENT;
        GameTest::SetUp();
    }
};

TEST_P(TutorialFloors, TheAgentRidesUpIntoTheFloorAndCanWalkToTheExit) {
    Scenes::Load(GetParam());
    Step(2);
    Character* agent = GameConnector::Player();
    ASSERT_NE(agent, nullptr);
    SceneObject* start = Search::Find("elevator_start");
    ASSERT_NE(start, nullptr);
    StepSeconds(3.5f);
    EXPECT_TRUE(LevelStart::instance()->gameStarted);
    EXPECT_TRUE(agent->enabled()) << "the start lift hands over control";
    // Standing at floor height and level with the lift in z shows that the ride ended where it
    // should, not just that time ran out.
    EXPECT_NEAR(agent->transform().position().y, 0, 0.05f);
    EXPECT_NEAR(agent->transform().position().z, start->transform().position().z, 0.3f);

    Ref<ElevatorEnd> exit = ElevatorEnd::instance();
    ASSERT_TRUE(exit);
    // A locked door stands in the way until its key opens it: walk the floor as if it were open.
    if (SceneObject* door = Search::Find("LockedDoor")) {
        // Switching the door off does not change a mesh already built, so the mesh is built again
        // before the path is asked for.
        door->SetActive(false);
        Search::FindObjectOfType<NavMeshSurface>()->BuildNavMesh();
    }
    NavMeshPath path;
    // The first point the exit walks the agent to, so a complete path to it means that the floor
    // can be finished.
    const glm::vec3 door = exit->transform().position() + exit->relativeCharPos0;
    ASSERT_TRUE(NavMesh::CalculatePath(agent->transform().position(), door, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(TutorialFloors, TheFirstFloorHoldsTheGuidesGuardAndItsLiftLeadsToTheSecond) {
    Scenes::Load("levels/lobby_1");
    StepSeconds(3.5f);
    EXPECT_NE(Search::Find("Enemy (6)"), nullptr);
    Character* agent = GameConnector::Player();
    Ref<ElevatorEnd> exit = ElevatorEnd::instance();
    ASSERT_TRUE(agent && exit);
    // Stepping into the doorway walks the agent in; the lift rises and the next floor loads.
    agent->transform().SetPosition(exit->transform().position() + glm::vec3(0, 0, -1.5f));
    StepSeconds(0.5f);
    EXPECT_TRUE(exit->gone);
    // The next level is saved as soon as the agent is taken in, well before the new floor loads.
    EXPECT_EQ(app().prefs().GetInt("G_Current_Level", -1), 1);
    StepSeconds(8);
    EXPECT_EQ(Scenes::Active().name(), "levels/lobby_2");
}

TEST_F(TutorialFloors, TheLiftRisesOnlyOnceTheAgentIsInsideAndTurnedAbout) {
    Scenes::Load("levels/lobby_1");
    StepSeconds(3.5f);
    Character* agent = GameConnector::Player();
    Ref<ElevatorEnd> exit = ElevatorEnd::instance();
    ASSERT_TRUE(agent && exit);
    // Stays negative until the lift rises, which the check halfway relies on.
    double risen = -1;
    float yawAtRise = 0;
    exit->AddRiseListener(*exit, [&] {
        risen = Time::time();
        yawAtRise = agent->transform().eulerAngles().y;
    });
    const glm::vec3 from = exit->transform().position() + glm::vec3(0, 0, -1.5f);
    agent->transform().SetPosition(from);
    // Steps frame by frame so that the entry time is exact to one frame; thirty frames are the
    // limit if the door does not react.
    for (int frame = 0; frame < 30 && !exit->gone; ++frame) Step();
    ASSERT_TRUE(exit->gone);
    const double entered = Time::time();
    const glm::vec3 p0 = exit->transform().position() + exit->relativeCharPos0;
    const glm::vec3 p1 = exit->transform().position() + exit->relativeCharPos1;
    // Walk to the door, turn forward, walk in, turn about, then the start delay.
    const double expected = glm::length(p0 - agent->transform().position()) / exit->charPos0Speed + 0.2 +
                            glm::length(p1 - p0) / exit->charPos1Speed + 0.4 + exit->elevatorStartDelay;
    // Play runs at time scale 1.1: count game seconds.
    while (Time::time() - entered < expected - 0.1) Step();
    // Checked 0.1 s before the expected moment. The second loop runs 0.15 s past it, so the rise
    // has to fall within that window.
    EXPECT_LT(risen, 0) << "not while the agent still walks or turns";
    while (Time::time() - entered < expected + 0.15) Step();
    ASSERT_GT(risen, 0);
    EXPECT_NEAR(risen - entered, expected, 0.1);
    // Facing 180 degrees means that the agent had finished turning about when the lift left.
    EXPECT_NEAR(yawAtRise, 180, 1);
    EXPECT_TRUE(LevelEnd::instance()->gameplayEnded()) << "play ended when the agent went in";
}

TEST_F(TutorialFloors, AnAgentThatDiesInTheDoorwayWhileAStrikeHoldsTheDoorDoesNotRideUp) {
    Scenes::Load("levels/lobby_1");
    StepSeconds(3.5f);
    Character* agent = GameConnector::Player();
    Ref<ElevatorEnd> exit = ElevatorEnd::instance();
    ASSERT_TRUE(agent && exit);
    // Holds the door for one second, which gives the agent time to die in the doorway before the
    // lift can take it.
    exit->OnPreHit(nullptr);
    agent->transform().SetPosition(exit->transform().position() + glm::vec3(0, 0, -1.5f));
    StepSeconds(0.2f);
    ASSERT_FALSE(exit->gone) << "the strike holds the door";
    GameConnector::PlayerStats()->GetHit(100, glm::vec3(0));
    ASSERT_TRUE(GameConnector::PlayerStats()->Dead());
    // Longer than the hold, so the door is free again while the dead agent still lies in front of
    // it.
    StepSeconds(2);
    EXPECT_FALSE(exit->gone);
    EXPECT_FALSE(LevelEnd::instance()->gameplayEnded());
    // The fallback of -1 tells a saved 0 from a key that was not written.
    EXPECT_EQ(app().prefs().GetInt("G_Current_Level", -1), 0) << "the death sends the run back, not on";
}

TEST_F(TutorialFloors, ABossThatFallsWhileTheAgentWaitsForItsExtraLifeEndsTheLevelOnceItIsBack) {
    Scenes::Load("levels/lobby_1");
    StepSeconds(3.5f);
    PlayerStatsHandler* stats = GameConnector::PlayerStats();
    Ref<LevelEnd> end = LevelEnd::instance();
    ASSERT_TRUE(stats && end);
    // Makes the death that follows one that waits for a revival, so it does not end the run.
    stats->SetWillRevive(true);
    stats->GetHit(100, glm::vec3(0));
    Step(3);
    end->FinishThroughBossKill();  // what the boss's fall calls 1.5 s later
    EXPECT_FALSE(end->gameplayEnded()) << "not while the agent lies dead";
    stats->SetWillRevive(false);
    // The finish asked for during the death was kept and is carried out by the revival itself: no
    // frame is stepped before the check.
    stats->Revive();
    EXPECT_TRUE(end->gameplayEnded());
    EXPECT_EQ(app().prefs().GetInt("G_Current_Level", -1), 1);
}

TEST_F(TutorialFloors, TheLevelEndReportsAsScoreTheKillsThatTheRegistryCounts) {
    Scenes::Load("levels/lobby_1");
    Step(2);
    Ref<EnemyCollection> enemies = EnemyCollection::instance();
    ASSERT_TRUE(enemies && LevelEnd::instance());
    // The count has to be a shared value here. Set through the registry's field, it is then read
    // through the level end's own, which shows that both are tied to the same one.
    ASSERT_FALSE(enemies->killsN.UseConstant());
    enemies->killsN.SetValue(3);
    EXPECT_EQ(LevelEnd::instance()->killsN.Value(), 3);
}

// Runs the TEST_P once for each of the four floors. The TEST_F cases above are not repeated.
INSTANTIATE_TEST_SUITE_P(Lobby, TutorialFloors,
                         ::testing::Values("levels/lobby_1", "levels/lobby_2", "levels/lobby_3", "levels/lobby_4"));

}  // namespace
}  // namespace tf
