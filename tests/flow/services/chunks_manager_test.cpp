/*
 * Checks how an agent's forward walk is cut into chunks and reported to the publisher, and how the
 * game mode reaches the agent's weapon. The fixture spawns an agent and a hub, and each test adds
 * the component it needs. WalkTo moves the agent and steps one frame, in which the reporter can
 * notice a crossed boundary. The tests then read the publisher's event lines in order, so the
 * index of a call is part of what they check.
 */
#include "flow/services/chunks_manager.h"
#include "engine/scene/transform.h"
#include "flow/flow_fixture.h"
#include "flow/services/remote_config_initter.h"
#include "player/weapons/attacker_module.h"
#include "player/weapons/weapon_gameplay.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tf {
namespace {

/// An agent on the hub, walked forward by the test, and a chunk reporter.
class Chunks : public testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        agent = &Spawn(R"(
            name: Agent
            position: [0, 0, 2]
            components: [{type: Rigidbody, isKinematic: true}, {type: Character, enabled: false}, {type: AttackerModule}]
        )");
        Spawn("name: Hub\ncomponents: [{type: GameConnector}]\n");
    }
    // Sets the position directly and gives the components one frame to see it. Several boundaries
    // should not be jumped in a single call, since each call is one observation.
    void WalkTo(float z) {
        agent->transform().SetPosition({0, 0, z});
        Step();
    }
    /// The publisher's chunk calls, each as its name and the text of its arguments.
    std::vector<std::string> ChunkCalls() {
        std::vector<std::string> calls;
        for (const std::string& line : Events("publisher"))
            if (line.find("Chunk") != std::string::npos) calls.push_back(line);
        return calls;
    }
    SceneObject* agent = nullptr;
};

TEST_F(Chunks, ForwardProgressIsCutIntoStretchesOfTenUnits) {
    // The value is static and returned by reference, so it is set before the reporter is created.
    // With 0 the reports carry no button_changes key, with 1 they do.
    RemoteConfigInitter::metaMode() = 0;  // no weapon button
    ChunksManager& chunks = Make("Chunks").Add<ChunksManager>();
    Step();
    EXPECT_TRUE(ChunkCalls().empty()) << "no chunk before the agent moves forward";
    WalkTo(2.1f);
    EXPECT_EQ(chunks.currentChunk(), 0);
    // The agent starts at z 2, and 11 is still in the first stretch, so the ten units are counted
    // from about where it set off and not from world zero. By 12.5 the second stretch has begun,
    // and by 22.5 the third.
    WalkTo(11);
    EXPECT_EQ(chunks.currentChunk(), 0);
    WalkTo(12.5f);
    WalkTo(22.5f);
    WalkTo(27);
    EXPECT_EQ(chunks.currentChunk(), 2);
    chunks.Instance_OnLevelEnd();
    EXPECT_FALSE(chunks.enabled());
    const std::vector<std::string> calls = ChunkCalls();
    // Three chunks give a start and a completion each, the last completion coming from the level
    // end. The reported numbers begin at 1 while currentChunk begins at 0, so chunk 2 is reported
    // as L0_C3.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_NE(calls[0].find(R"("TrackChunkStarted", "args": ["L0_C1", 1, {"health": )"), std::string::npos) << calls[0];
    EXPECT_NE(calls[2].find(R"("L0_C2", 2)"), std::string::npos) << calls[2];
    EXPECT_NE(calls[4].find(R"("L0_C3", 3)"), std::string::npos) << calls[4];
    EXPECT_NE(calls[5].find("TrackChunkCompleted"), std::string::npos);
    for (const std::string& call : calls) EXPECT_EQ(call.find("button_changes"), std::string::npos) << call;
    EXPECT_NE(calls[0].find(R"("weapon": "", "weapon upgraded": 0, "mode": )"), std::string::npos) << calls[0];
}

TEST_F(Chunks, ADeathFailsTheChunkAndTheNextBoundaryStartsTheSecond) {
    RemoteConfigInitter::metaMode() = 1;
    ChunksManager& chunks = Make("Chunks").Add<ChunksManager>();
    Step();
    WalkTo(3);
    WalkTo(13);
    WalkTo(23);
    chunks.OnSwitchWeapon();
    chunks.OnSwitchWeapon();
    // Calls 0 to 4 are three starts and two completions, which makes the failure call 5 and puts
    // the two weapon switches in it. The next boundary then reports a completion and starts L0_C2,
    // so the failure has set the chunk count back.
    chunks.Failed();
    WalkTo(33);
    const std::vector<std::string> calls = ChunkCalls();
    ASSERT_GE(calls.size(), 8u);
    EXPECT_NE(calls[5].find("TrackChunkFailed"), std::string::npos) << calls[5];
    EXPECT_NE(calls[5].find(R"("button_changes": 2)"), std::string::npos) << calls[5];
    EXPECT_NE(calls[6].find("TrackChunkCompleted"), std::string::npos) << calls[6];
    EXPECT_NE(calls[7].find(R"("L0_C2", 2)"), std::string::npos) << calls[7];
}

TEST_F(Chunks, TheGameModeSwitchesEndlessAmmunitionWhenTheLevelStarts) {
    auto& attacker = *agent->Get<AttackerModule>();
    RemoteConfigInitter& initter = Make("Remote").Add<RemoteConfigInitter>();
    Step();
    EXPECT_TRUE(attacker.EndlessAmmo()) << "the default record is the endless mode";
    std::ostringstream errors;
    initter.ReadConfig(TessaryGameConfig::From({{"tolvane", "0"}}), errors);
    // The mode is read from the record first and then handed over. The call takes the freshly
    // parsed game type, so the order of these two steps matters.
    RemoteConfigInitter::SetupGameMode(RemoteConfigInitter::gameType());
    EXPECT_FALSE(attacker.EndlessAmmo());
}

}  // namespace
}  // namespace tf
