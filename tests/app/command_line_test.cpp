/*
 * Checks ParseCommandLine with a full set of flags, with a single flag that leaves the rest at
 * their defaults, and with malformed input. A good parse yields a command line, and a bad one
 * yields none together with a nonzero exit code.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf::app {
namespace {

// The program name goes in first because argv[0] holds it in a real start. It must be inserted
// before the pointers are collected, since insert may move the strings. The vector is taken by
// value, so the characters are writable and live until the parser returns.
ParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "topfloor");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ReadsEveryFlag) {
    ParseResult result = Parse({"--data-dir", "/tmp/x", "--size", "720x1280", "--seed", "42", "--content", "/c",
                                "--scene", "showcase", "--debug"});
    // Stops the test here on failure, as the lines below read through the result.
    ASSERT_TRUE(result.commandLine);
    const AppOptions& options = result.commandLine->options;
    EXPECT_EQ(options.dataDir, "/tmp/x");
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.contentDir, "/c");
    EXPECT_EQ(options.scene, "showcase");
    EXPECT_TRUE(options.debug);
    EXPECT_FALSE(result.commandLine->checkContent);
}

TEST(CommandLine, DefaultsAndTheContentCheck) {
    ParseResult result = Parse({"--check-content"});
    ASSERT_TRUE(result.commandLine);
    EXPECT_TRUE(result.commandLine->checkContent);
    EXPECT_TRUE(result.commandLine->options.headless) << "the check opens no window";
    EXPECT_FALSE(result.commandLine->options.seed);
    EXPECT_EQ(result.commandLine->options.width, 540);
}

// Covers an unknown flag, sizes with a missing half or too large a number, a seed that is no
// number, and a flag without its value. Failures print only the first argument, so the four size
// cases look alike in the output.
TEST(CommandLine, BadFlagsFailWithANonZeroCode) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--bogus"},
                                                                                      {"--size", "12"},
                                                                                      {"--size", "540x"},
                                                                                      {"--size", "x960"},
                                                                                      {"--size", "99999x960"},
                                                                                      {"--seed", "minus"},
                                                                                      {"--scene"}}) {
        ParseResult result = Parse(args);
        EXPECT_FALSE(result.commandLine) << args[0];
        EXPECT_NE(result.exitCode, 0) << args[0];
    }
}

}  // namespace
}  // namespace tf::app
