/*
 * Checks that RunGame, when the application cannot start, returns 1 and writes exactly one line to
 * stderr.
 */
#include "app/game.h"

#include "engine/application.h"

#include <gtest/gtest.h>

#include <string>

namespace tf::app {
namespace {

TEST(RunGame, AStartThatFailsSaysWhyInOneSentenceAndReturnsOne) {
    AppOptions options;
    options.headless = true;
    // Has to stay alive until RunGame returns, because its existence is what makes the second
    // start fail.
    const Application running(options);  // so the game's own cannot start
    CommandLine line;
    line.options.headless = true;
    line.checkContent = true;
    ::testing::internal::CaptureStderr();
    const int code = RunGame(line);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(said, "Top Floor could not start: only one application may run at a time.\n");
}

}  // namespace
}  // namespace tf::app
