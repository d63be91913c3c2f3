#pragma once

#include "engine/prefs/prefs_files.h"
#include "support/game_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tf::testing {

/// The game fixture with a data folder of its own, so that the SDK stand-ins record their calls
/// in events.jsonl, which a test reads back.
class FlowTest : public GameTest {
protected:
    void SetUp() override {
        options_.dataDir = folder_.path();
        GameTest::SetUp();
    }

    /// The lines of events.jsonl that came from `sdk` ("publisher" or "channel").
    std::vector<std::string> Events(const std::string& sdk) const {
        std::vector<std::string> lines;
        const auto file = folder_.path() / "events.jsonl";
        if (!std::filesystem::exists(file)) return lines;
        const std::string text = test::ReadText(file);
        const std::string mark = "\"sdk\": \"" + sdk + "\"";
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            std::string line = text.substr(start, end - start);
            if (line.find(mark) != std::string::npos) lines.push_back(line.substr(line.find("\"call\"")));
        }
        return lines;
    }

    test::TempFolder folder_;
};

}  // namespace tf::testing
