/*
 * Checks the drawn floor plan at two levels: the parsed grid by itself, and a loaded scene built
 * from one. The grid tests read cells, floors, pieces and wall runs straight from FloorGrid and
 * expect std::invalid_argument for a plan it cannot read. The scene test then measures the result
 * from outside, with rays against the walls, a path over the navigation mesh and the vertex counts
 * of the drawn parts. Plans are written top line first while rows count from the bottom, so each
 * expected coordinate has to be read upwards.
 */
#include "flow/levels/floor_plan.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tf {
namespace {

// The order matters: the tests compare floors by their index in this list, so "." is floor 0 and
// "," is floor 1.
std::vector<FloorKind> Kinds() {
    FloorKind tiles;
    tiles.key = ".";
    FloorKind carpet;
    carpet.key = ",";
    carpet.pattern = FloorPattern::Carpet;
    return {tiles, carpet};
}

TEST(FloorGrid, ReadsCellsFromTheBottomLineUpAndMergesWallsIntoRuns) {
    PlanPiece desk;
    desk.key = "d";
    const FloorGrid grid(R"(
#####
#.,d#
#...#
## ##
)",
                         Kinds(), {desk});
    // Row 0 is the last line drawn, "## ##", and row 3 the first, so the desk in the second line
    // from the top is cell (3, 2).
    EXPECT_EQ(grid.columns(), 5);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_TRUE(grid.at(0, 0).wall);
    EXPECT_EQ(grid.at(2, 0).key, ' ');
    EXPECT_EQ(grid.at(2, 2).floor, 1);
    // The piece stands on its neighbour's floor.
    EXPECT_EQ(grid.at(3, 2).piece, 0);
    // The desk has carpet to its left and tiles below it; the expected 1 means that the carpet
    // wins.
    EXPECT_EQ(grid.at(3, 2).floor, 1);
    EXPECT_EQ(grid.FloorToward(0, 1, 1, 1), 0);
    // Looking down from the gap in the bottom wall leaves the plan, and -1 stands for no floor.
    EXPECT_EQ(grid.FloorToward(2, 0, 1, -1), -1);

    std::vector<std::pair<glm::ivec2, glm::ivec2>> runs;
    for (const auto& run : grid.WallRuns()) runs.emplace_back(run.from, run.to);
    // Runs along rows come first, from the bottom up, then runs along columns. A corner cell
    // belongs to both kinds, while (1, 0) has no wall above it and so starts no upward run of its
    // own.
    const std::vector<std::pair<glm::ivec2, glm::ivec2>> expected{
        {{0, 0}, {1, 0}}, {{3, 0}, {4, 0}}, {{0, 3}, {4, 3}}, {{0, 0}, {0, 3}}, {{4, 0}, {4, 3}}};
    EXPECT_EQ(runs, expected);
}

TEST(FloorGrid, ACharacterNothingDrawsIsAnErrorThatNamesItsPlace) {
    struct Case {
        const char* plan;
        const char* message;
    };
    PlanPiece floating;
    floating.key = "p";
    PlanPiece onMissing;
    onMissing.key = "q";
    onMissing.floor = "~";
    // In order: a key nobody defines, with its place counted from 1 and from the top; a piece
    // walled in on all sides, with no floor to borrow; a piece that asks for a floor kind the list
    // lacks; and a plan of blanks.
    for (const Case& c : std::vector<Case>{{"###\n#x#\n###", "line 2, column 2"},
                                           {"###\n#p#\n###", "no floor beside it"},
                                           {"...\n.q.", "'~'"},
                                           {"\n  \n", "empty"}}) {
        try {
            FloorGrid(c.plan, Kinds(), {floating, onMissing});
            ADD_FAILURE() << c.plan;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

class FloorPlanScene : public testing::GameTest {};

TEST_F(FloorPlanScene, WallsStandWhereDrawnAndTheNavigationMeshGoesRoundThem) {
    WriteContent("templates/crate.yaml", R"(
        components:
          - {type: BoxCollider, size: [0.6, 0.8, 0.6], center: [0, 0.4, 0]}
    )");
    LoadSceneYaml("plan", R"(
        objects:
          - name: Navigation
            components: [{type: NavMeshSurface}]
          - name: Plan
            components:
              - type: FloorPlan
                floors: [{key: ".", pattern: Tiles}, {key: "=", pattern: Planks}]
                legend: [{key: c, object: "@templates/crate", rotation: 90, offset: [0.25, 0]}]
                plan: |
                  #########
                  #=======#
                  #=c=====#
                  ####.####
                  #.......#
                  #.......#
                  #########
    )");
    Step(2);
    SceneObject* plan = Search::Find("Plan");
    ASSERT_NE(plan, nullptr);
    const FloorPlan& floorPlan = *plan->Get<FloorPlan>();
    // Column 4 of 9 is the middle: x = 0; the bottom line is z = 0.
    EXPECT_EQ(floorPlan.CellCenter(4, 0), glm::vec3(0, 0, 0));
    EXPECT_EQ(floorPlan.CellCenter(0, 6), glm::vec3(-4, 0, 6));

    // A ray along the middle row hits the wall in row 3 at its face.
    RaycastHit hit;
    // The ray flies at 0.9, above the crate's top at 0.8, so what it hits is a wall. Walls reach
    // 0.2 to either side of their cell's centre line.
    ASSERT_TRUE(Physics::Raycast({-2, 0.9f, 1}, {0, 0, 1}, hit, 10));
    EXPECT_NEAR(hit.point.z, 3 - 0.2f, 1e-3f);
    // ...but passes through the gap, 1.6 wide.
    EXPECT_FALSE(Physics::Raycast({0.79f, 0.9f, 1}, {0, 0, 1}, hit, 3.5f));
    // The wall cells beside the gap are centred at x = -1 and 1 and end 0.2 further in, which
    // leaves -0.8 to 0.8 open; 0.79 just passes on both sides.
    EXPECT_FALSE(Physics::Raycast({-0.79f, 0.9f, 1}, {0, 0, 1}, hit, 3.5f));

    // The piece was placed at its cell with its offset and turn.
    SceneObject* crate = plan->transform().Find("crate") ? &plan->transform().Find("crate")->object() : nullptr;
    ASSERT_NE(crate, nullptr);
    // Column 2 lies at x = -2, and the offset adds 0.25. The quarter turn does not swing the
    // offset round into z.
    EXPECT_NEAR(crate->transform().position().x, -1.75f, 1e-4f);
    EXPECT_NEAR(crate->transform().position().z, 4, 1e-4f);

    // Walking from the lower room to the upper one leads through the gap.
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-2, 0, 1}, {-2, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    bool throughGap = false;
    for (const glm::vec3& corner : path.corners)
        if (std::abs(corner.z - 3) < 0.8f) throughGap = throughGap || std::abs(corner.x) < 0.8f;
    EXPECT_TRUE(throughGap);

    // Floors, walls and the tower are drawn.
    for (const char* part : {"Floor", "Walls/WallMeshes", "Tower"}) {
        Transform* drawn = plan->transform().Find(part);
        ASSERT_NE(drawn, nullptr) << part;
        EXPECT_GT(drawn->object().Get<MeshFilter>()->sharedMesh()->vertexCount(), 0u) << part;
    }
}

}  // namespace
}  // namespace tf
