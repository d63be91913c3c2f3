/*
 * Checks that DLog::Log and DLog::Error drop their messages without formatting them, that
 * DLog::Watch does reach the engine log, and how ObjectText names an object. The fixture sends
 * engine log lines into a vector, and an argument type with a counting formatter reveals whether
 * any text was built.
 */
#include "framework/dlog.h"

#include "engine/core/log.h"
#include "framework/framework_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf {
namespace {

// Global because fmt creates the formatter itself, which leaves no way to hand it a counter; SetUp
// resets it for each test.
int formatted = 0;

/// Counts how often its text is built.
struct Costly {};

}  // namespace
}  // namespace tf

// A specialisation has to stand in a namespace that encloses fmt, so the tf namespaces are closed
// before it and opened again after.
template <>
struct fmt::formatter<tf::Costly> : fmt::formatter<std::string_view> {
    auto format(const tf::Costly&, format_context& context) const {
        ++tf::formatted;
        return fmt::formatter<std::string_view>::format("costly", context);
    }
};

namespace tf {
namespace {

class DLogTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        formatted = 0;
        Log::SetSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    std::vector<std::string> lines;
};

TEST_F(DLogTest, LogAndErrorWriteNothingAndNeverBuildTheirText) {
    SceneObject& context = Make("Context");
    for (DLog::Level level : {DLog::Level::None, DLog::Level::Critical, DLog::Level::Normal, DLog::Level::Verbose,
                              DLog::Level::UltraVerbose}) {
        DLog::Log({level, &context, "TIMER (ZK)"}, "{} has added a timer!", Costly{});
        DLog::Error({level, nullptr, ""}, "failed: {} {}", Costly{}, 3);
    }
    DLog::Log({}, "plain");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(formatted, 0) << "a dropped message must not be formatted";
    EXPECT_EQ(DLog::currentLevel, DLog::Level::Normal);
}

TEST_F(DLogTest, WatchWritesItsLineToTheEngineLog) {
    DLog::Watch(12, "fps");
    ASSERT_EQ(lines.size(), 1u);
    // The value and the record with its name arrive as one log entry with a line break inside.
    EXPECT_EQ(lines[0], "12\nCPAPI:{\"cmd\":\"Watch\" \"name\":\"fps\"}");
}

TEST_F(DLogTest, ObjectTextNamesTheObjectAndItsClass) {
    SceneObject& object = Make("Door");
    EXPECT_EQ(ObjectText(&object), "Door (SceneObject)");
    EXPECT_EQ(ObjectText(nullptr), "none");
}

}  // namespace
}  // namespace tf
