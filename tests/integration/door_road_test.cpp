#include "enemies/fsm/patrol_mod_fsm.h"
#include "flow/world/door_script.h"
#include "flow/world/key_on_character.h"
#include "integration/road_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tf {
namespace {

/// Two rooms joined by a locked door, the key in the near one. Beyond the door a guard walks its
/// rounds across a short wall, which it has to go round.
const std::string kLevel = testing::RoadLevel(R"(
    #########
    #.......#
    #.......#
    #...#...#
    #...#...#
    #.......#
    #.......#
    ####.####
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #########
)",
                                              R"(
    - template: templates/world/door
      name: Door
      position: [0, 0, 7]
    - template: templates/world/key
      name: Key
      position: [-3, 0, 2]
    - name: Rounds
      children:
        - {name: P1, position: [-2.5, 0, 10.5]}
        - {name: P2, position: [2.5, 0, 10.5]}
    - template: templates/enemies/guard
      name: Walker
      position: [-2.5, 0, 10.5]
      components:
        - {type: PatrolModFSM, patrolMode: Patrol, patrolPointsLocal: /Rounds, wait1: 0.5, wait2: 1}
)",
                                              testing::AgentStart(2, 2));

class DoorRoad : public testing::RoadTest {};

TEST_F(DoorRoad, TheLockedDoorHoldsTheAgentUntilItCarriesTheKey) {
    PlayLevel("door", kLevel);
    DoorScript& door = *Find("Door").Get<DoorScript>();
    KeyOnCharacter& carrier = *Agent().object().Get<KeyOnCharacter>();

    // Straight at the shut door: it holds.
    RunTo({0, 0, 9}, 3);
    Lift();
    EXPECT_FALSE(door.opened());
    EXPECT_LT(AgentAt().z, 6.8f) << "through a locked door";

    ASSERT_TRUE(RunTo({-3, 0, 2}, 4, 0.2f));
    Lift();
    Step(10);
    EXPECT_TRUE(carrier.hasKey) << "walking over the key takes it";

    // Back into view of the door, which bursts its locks and swings open.
    ASSERT_TRUE(RunTo({0, 0, 5}, 3));
    Lift();
    StepSeconds(1.5f);
    EXPECT_TRUE(door.opened());

    // In from the side: the agent slides along the wall into the doorway and on through it,
    // never caught on the corner.
    ASSERT_TRUE(RunTo({2.5f, 0, 5.6f}, 3));
    float lowest = 0, highest = 0;
    for (int frame = 0; frame < 4 * 60 && AgentAt().z < 8.6f; ++frame) {
        Hold({-1, 1});
        lowest = std::min(lowest, AgentAt().y);
        highest = std::max(highest, AgentAt().y);
    }
    Lift();
    EXPECT_GE(AgentAt().z, 8.6f) << "the agent stuck on the doorway's corner at " << AgentAt().x << ", " << AgentAt().z;
    EXPECT_NEAR(lowest, 0, 0.05f);
    EXPECT_NEAR(highest, 0, 0.05f);
}

TEST_F(DoorRoad, AgentAndGuardSlideAlongWallsAndStayOnTheFloor) {
    PlayLevel("slide", kLevel);
    SceneObject& walker = Find("Walker");
    auto& rounds = *walker.Get<PatrolModFSM>();

    // Pushed up and into the right-hand wall, the agent slides up along it.
    const glm::vec3 from = AgentAt();
    float lowest = 0, highest = 0, rightmost = from.x;
    for (int frame = 0; frame < 60; ++frame) {
        Hold({1, 1});
        lowest = std::min(lowest, AgentAt().y);
        highest = std::max(highest, AgentAt().y);
        rightmost = std::max(rightmost, AgentAt().x);
    }
    Lift();
    EXPECT_LT(rightmost, 3.8f) << "into the wall";
    EXPECT_GT(AgentAt().z - from.z, 2.5f) << "kept moving along the wall";
    EXPECT_NEAR(lowest, 0, 0.05f);
    EXPECT_NEAR(highest, 0, 0.05f);

    // Into the corner with the near wall, then out along the other wall.
    for (int frame = 0; frame < 60; ++frame) Hold({1, -1});
    const glm::vec3 corner = AgentAt();
    for (int frame = 0; frame < 45; ++frame) Hold({-1, -0.2f});
    Lift();
    EXPECT_LT(AgentAt().x, corner.x - 1.5f) << "stuck in the corner";

    // The guard's leg between its two points is cut by a wall: it walks round, to and fro.
    std::vector<int> legs;
    for (int frame = 0; frame < 40 * 60; ++frame) {
        Step();
        const glm::vec3 at = walker.transform().position();
        ASSERT_NEAR(at.y, 0, 1e-3f) << "the guard left the floor on frame " << frame;
        ASSERT_TRUE(at.x > -3.8f && at.x < 3.8f && at.z > 7.2f && at.z < 13.8f)
            << "the guard went through a wall on frame " << frame;
        if (legs.empty() || legs.back() != rounds.PatrolPoint()) legs.push_back(rounds.PatrolPoint());
    }
    EXPECT_GE(legs.size(), 5u) << "it reached each end at least twice";
}

}  // namespace
}  // namespace tf
