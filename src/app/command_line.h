#pragma once

#include "engine/application.h"

#include <optional>
#include <string>
#include <vector>

namespace tf::app {

/// What the command line asked for.
struct CommandLine {
    AppOptions options;
    bool checkContent = false;
};

/// Parses the arguments; on a bad flag prints usage to stderr and gives the exit code to use.
struct ParseResult {
    std::optional<CommandLine> commandLine;
    int exitCode = 0;
};
ParseResult ParseCommandLine(int argc, char** argv);

/// "540x960" as a size; nothing for anything else.
std::optional<glm::ivec2> ParseSize(std::string_view text);

/// The content folder beside the binary (or one level up, for a build folder in the source tree).
std::filesystem::path FindContent();
/// The user's data folder for this game.
std::filesystem::path DefaultDataDir();

}  // namespace tf::app
