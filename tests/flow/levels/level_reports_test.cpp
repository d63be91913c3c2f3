#include "engine/scene/scene.h"
#include "flow/flow_fixture.h"
#include "flow/levels/elevators.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tf {
namespace {

/// The first tutorial floor as the game ships it, with the SDK stand-ins writing their calls down.
class LevelReports : public testing::FlowTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, which adds the data folder to the same options and then
        // starts the game with them.
        options_.contentDir = TF_GAME_CONTENT;
        FlowTest::SetUp();
        Scenes::Load("levels/lobby_1");
        // Long enough for the start lift to arrive and hand over control.
        StepSeconds(3.5f);
    }
    /// The level calls of both SDKs in the order they were made, chunks and money left out.
    std::vector<std::string> LevelCalls() {
        std::vector<std::string> calls;
        const std::filesystem::path file = folder_.path() / "events.jsonl";
        if (!std::filesystem::exists(file)) return calls;
        std::istringstream lines(test::ReadText(file));
        // Names are matched with their quotes, so that a longer call name containing one of them
        // does not count. What is kept begins at "call", which drops the SDK's name but leaves the
        // closing brace the expected texts end with.
        for (std::string line; std::getline(lines, line);)
            for (const char* name : {"StartLevel", "FinishLevel", "FailLevel", "TrackLevelStarted",
                                     "TrackLevelCompleted", "TrackLevelFailed"})
                if (line.find(std::string("\"") + name + "\"") != std::string::npos)
                    calls.push_back(line.substr(line.find("\"call\"")));
        return calls;
    }
};

TEST_F(LevelReports, ACompletedLevelIsReportedStartedThenCompletedThenFinished) {
    Ref<ElevatorEnd> exit = ElevatorEnd::instance();
    ASSERT_TRUE(exit);
    GameConnector::Player()->transform().SetPosition(exit->transform().position() + glm::vec3(0, 0, -1.5f));
    StepSeconds(8);
    const std::vector<std::string> calls = LevelCalls();
    // At least four, because the next floor loads within these eight seconds and may report its
    // own start.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], R"("call": "StartLevel", "args": ["1_1"]})");
    EXPECT_EQ(calls[1], R"("call": "TrackLevelStarted", "args": [1]})");
    EXPECT_EQ(calls[2], R"("call": "TrackLevelCompleted", "args": [1, 0]})");
    EXPECT_EQ(calls[3], R"("call": "FinishLevel", "args": ["1_1", "0"]})");
}

TEST_F(LevelReports, AFinalDeathIsReportedToTheChannelThenToThePublisher) {
    GameConnector::PlayerStats()->GetHit(100, glm::vec3(0));
    Step(3);
    const std::vector<std::string> calls = LevelCalls();
    // Exactly four: the two start calls, then one failure for each SDK and no completion. The
    // order is the reverse of a completed level, where the Track call comes first.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2], R"("call": "FailLevel", "args": ["1_1", "0"]})");
    EXPECT_EQ(calls[3], R"("call": "TrackLevelFailed", "args": [1, 0]})");
}

}  // namespace
}  // namespace tf
