/*
 * Checks navigation from baking to walking. Wall colliders are baked into a mesh by a
 * NavMeshSurface, NavMesh queries find paths and nearest points on it, and agents follow paths
 * while frames are stepped. The fixture builds the same room for each test; tests that need more
 * walls or a door add them before they call Bake().
 */
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tf {
namespace {

// Adds up the straight legs between corners; a path with fewer than two corners has length 0.
float PathLength(const NavMeshPath& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i) length += glm::distance(path.corners[i - 1], path.corners[i]);
    return length;
}

/// A walled room 10 wide (x 0..10) and 20 long (z 0..20), with a wall across z = 10 that
/// leaves a gap at 8..10 on x.
class NavigationTest : public testing::AppTest {
protected:
    // No floor collider is made, yet the tests expect a mesh at y = 0 between the walls.
    void SetUp() override {
        AppTest::SetUp();
        // The outer walls are 0.3 thick and centred 0.15 outside the room, so their inner faces
        // lie exactly on its edges. The length of 20.6 also closes the corners.
        Wall("West", {-0.15f, 1, 10}, {0.3f, 2, 20.6f});
        Wall("East", {10.15f, 1, 10}, {0.3f, 2, 20.6f});
        Wall("South", {5, 1, -0.15f}, {10, 2, 0.3f});
        Wall("North", {5, 1, 20.15f}, {10, 2, 0.3f});
        Wall("Across", {4, 1, 10}, {8, 2, 0.3f});
    }

    // The position is the centre of the box: y = 1 with height 2 makes a wall that stands on y =
    // 0.
    BoxCollider& Wall(const std::string& name, glm::vec3 position, glm::vec3 size) {
        SceneObject& object = Make(name);
        object.transform().SetPosition(position);
        BoxCollider& box = object.Add<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    // Bakes at once, so queries work before any frame has run.
    NavMeshSurface& Bake() {
        NavMeshSurface& surface = Make("Surface").Add<NavMeshSurface>();
        surface.BuildNavMesh();
        return surface;
    }
    NavMeshAgent& Agent(const std::string& name, glm::vec3 position) {
        SceneObject& object = Make(name);
        object.transform().SetPosition(position);
        return object.Add<NavMeshAgent>();
    }
};

TEST_F(NavigationTest, PathGoesRoundTheWallAndTheAgentArrives) {
    Bake();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 5}, {2, 0, 15}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u) << "it bends round the end of the wall";
    // The straight line is 10 long, but it crosses the wall. Going round the wall's end at x = 8
    // takes at least 2 * sqrt(6 * 6 + 5 * 5), about 15.6.
    EXPECT_GT(PathLength(path), 14.0f);
    for (const glm::vec3& corner : path.corners) {
        // Corners this close to z = 10 must lie in the gap, which starts at x = 8.
        if (std::abs(corner.z - 10) < 0.5f) {
            EXPECT_GT(corner.x, 8.2f) << "it passes through the gap, clear of the wall";
        }
    }

    NavMeshAgent& agent = Agent("Guard", {2, 0, 5});
    agent.SetSpeed(5);
    ASSERT_TRUE(agent.SetDestination({2, 0, 15}));
    EXPECT_GT(agent.remainingDistance(), 14.0f) << "the path is whole at once";
    EXPECT_GE(agent.path().corners.size(), 3u);
    StepSeconds(6);
    EXPECT_LT(agent.remainingDistance(), 0.05f);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(2, 0, 15)), 0.1f);
    EXPECT_LT(glm::length(agent.velocity()), 0.1f);
}

TEST_F(NavigationTest, UnreachableGoalEndsAtTheNearestReachablePoint) {
    // A closed box in the south half; its inside is cut off.
    Wall("BoxW", {3, 1, 4}, {0.3f, 2, 4});
    Wall("BoxE", {7, 1, 4}, {0.3f, 2, 4});
    // The end walls span 2.85..7.15 on x, out to the outer faces of the side walls, so the box has
    // no open corner.
    Wall("BoxS", {5, 1, 2}, {4.3f, 2, 0.3f});
    Wall("BoxN", {5, 1, 6}, {4.3f, 2, 0.3f});
    Bake();
    NavMeshPath path;
    // The goal lies nearest the box's north side.
    ASSERT_TRUE(NavMesh::CalculatePath({5, 0, 8}, {5, 0, 5.2f}, NavMesh::AllAreas, path));
    // The call returns true for a partial path as well, so a caller has to read the status to
    // learn whether the goal can be reached.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The wall's outer face is at 6 + 0.15, and the agent's centre keeps its radius of 0.35 away
    // from it, which gives 6.5.
    EXPECT_NEAR(path.corners.back().z, 6.15f + 0.35f, 0.2f) << "it ends against the box's north side";

    NavMeshAgent& agent = Agent("Guard", {5, 0, 8});
    ASSERT_TRUE(agent.SetDestination({5, 0, 5.2f}));
    StepSeconds(3);
    // The remaining distance counts to the end of the partial path; the goal itself is still about
    // 1.3 away.
    EXPECT_LT(agent.remainingDistance(), 0.05f);
    EXPECT_NEAR(agent.transform().position().z, 6.5f, 0.2f);
    EXPECT_NEAR(agent.transform().position().x, 5, 0.2f);
}

TEST_F(NavigationTest, TwoAgentsCrossingSteerRoundEachOther) {
    Bake();
    NavMeshAgent& a = Agent("A", {5, 0, 2});
    NavMeshAgent& b = Agent("B", {5, 0, 8});
    a.SetDestination({5, 0, 8});
    b.SetDestination({5, 0, 2});
    float closest = 100;
    // 360 frames are 6 seconds. The agents start 6 apart on one line, head on, so without steering
    // they would walk through each other.
    for (int frame = 0; frame < 360; ++frame) {
        Step();
        closest = std::min(closest, glm::distance(a.transform().position(), b.transform().position()));
    }
    EXPECT_GT(closest, 0.55f) << "their radii (0.35 each) barely overlap, if at all";
    EXPECT_LT(glm::distance(a.transform().position(), glm::vec3(5, 0, 8)), 0.3f);
    EXPECT_LT(glm::distance(b.transform().position(), glm::vec3(5, 0, 2)), 0.3f);
}

TEST_F(NavigationTest, ShutDoorBlocksTheWayAndOpeningItFreesIt) {
    SceneObject& door = Make("Door");
    door.transform().SetPosition({9, 1, 10});
    BoxCollider& leaf = door.Add<BoxCollider>();
    leaf.SetSize({2, 2, 0.3f});
    NavMeshObstacle& obstacle = door.Add<NavMeshObstacle>();
    // The obstacle is deeper than the door leaf: it covers z 9.5..10.5 and, at 2 wide, the whole
    // gap from 8 to 10.
    obstacle.size = {2, 2, 1};
    Bake();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({9, 0, 5}, {9, 0, 15}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    NavMeshAgent& guard = Agent("Guard", {9, 0, 5});
    guard.SetSpeed(5);
    guard.SetDestination({9, 0, 15});
    StepSeconds(3);
    EXPECT_LT(guard.transform().position().z, 9.6f) << "the guard waits at the shut door";

    // Disabling the collider alone opens the way: the obstacle component is left as it is and
    // nothing is baked again.
    leaf.SetEnabled(false);  // the door swings open
    ASSERT_TRUE(NavMesh::CalculatePath({9, 0, 5}, {9, 0, 15}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    guard.SetDestination({9, 0, 15});
    StepSeconds(3);
    EXPECT_LT(glm::distance(guard.transform().position(), glm::vec3(9, 0, 15)), 0.1f);

    // Shut again while the guard walks back: it replans and stops at the door.
    leaf.SetEnabled(true);
    guard.SetDestination({9, 0, 5});
    StepSeconds(3);
    // The obstacle's far face is at 10.5; the bound allows 0.1 of overshoot.
    EXPECT_GT(guard.transform().position().z, 10.4f);
}

TEST_F(NavigationTest, SamplePositionSnapsToTheMesh) {
    Bake();
    NavMeshHit hit;
    // The point floats 1 above the mesh, so the distance to the nearest point is the height alone.
    ASSERT_TRUE(NavMesh::SamplePosition({3, 1, 5}, hit, 2));
    EXPECT_NEAR(hit.position.y, 0, 0.05f);
    EXPECT_NEAR(hit.distance, 1, 0.05f);
    ASSERT_TRUE(NavMesh::SamplePosition({4, 0, 10}, hit, 2)) << "inside the wall across";
    EXPECT_GE(std::abs(hit.position.z - 10), 0.15f + 0.35f) << "half the wall and the agent's radius away";
    EXPECT_LE(std::abs(hit.position.z - 10), 0.15f + 0.35f + 0.3f);
    // The nearest walkable point is at least 0.5 away, so a search of 0.2 finds nothing. The
    // failed call also resets hit.hit, which the earlier success had set.
    EXPECT_FALSE(NavMesh::SamplePosition({4, 0, 10}, hit, 0.2f));
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(NavMesh::SamplePosition({40, 0, 40}, hit, 5));
}

TEST_F(NavigationTest, SurfaceBakesBeforeTheNextFrameStartsAndAgentsJoinIt) {
    NavMeshAgent& agent = Agent("Guard", {2, 0, 2});
    // BuildNavMesh is not called here: the surface bakes itself as the next frame starts, and the
    // agent made before it joins then.
    Make("Surface").Add<NavMeshSurface>();
    EXPECT_FALSE(agent.isOnNavMesh());
    Step();
    EXPECT_TRUE(agent.isOnNavMesh());
    agent.SetDestination({2, 0, 4});
    StepSeconds(2);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(2, 0, 4)), 0.1f);

    // Moved by something else, the agent carries on from its new place.
    agent.transform().SetPosition({6, 0, 4});
    // Stopped, the agent has no walking of its own to do, so staying at x = 6 shows that it took
    // over the new position and was not pulled back to the old one.
    agent.SetIsStopped(true);
    Step();
    EXPECT_NEAR(agent.transform().position().x, 6, 0.05f);
    agent.SetIsStopped(false);
    agent.SetDestination({6, 0, 6});
    StepSeconds(2);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(6, 0, 6)), 0.1f);
}

}  // namespace
}  // namespace tf
