#pragma once

#include "pilot.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tf::playtest {

/// What the command line asked for.
struct PlaytestOptions {
    std::filesystem::path dataDir;
    std::optional<std::uint64_t> seed;
    int levels = 0;  // stop after this many levels done; 0: no limit
    int frames = 0;  // stop after this many frames; 0: the default limit
    Style style = Style::Careful;
    std::filesystem::path shots;  // empty: do not draw
};

/// How a run went; printed as its last line.
struct PlaytestResult {
    int levelsDone = 0;
    int deaths = 0;
    int frames = 0;
    int faults = 0;
    bool stuck = false;
    std::string stateHash;

    std::string ToJson() const;
    int ExitCode() const { return faults > 0 || stuck ? 1 : 0; }
};

/// Runs the real game from its first scene, as fast as it can, driven by one pilot.
PlaytestResult RunPlaytest(const PlaytestOptions& options);

}  // namespace tf::playtest
