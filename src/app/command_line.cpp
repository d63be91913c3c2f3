/*
 * Turns the program's arguments into a CommandLine, or into an exit code when the program should
 * stop at once. ParseCommandLine binds each flag to a local or a field, lets CLI11 fill them, and
 * then checks the size and settles the folders, so FindContent and DefaultDataDir run just when
 * their flags were left empty. A result without a commandLine tells the caller to return exitCode
 * and start nothing.
 */
#include "app/command_line.h"

#include "engine/platform/paths.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>

namespace tf::app {

std::filesystem::path FindContent() {
    // From a program folder /src/build/bin the search tries /src/build/bin/content,
    // /src/build/content and /src/content, and the nearest one wins.
    const std::filesystem::path base = ProgramFolder().value_or(std::filesystem::current_path());
    for (const std::filesystem::path& candidate :
         {base / "content", base.parent_path() / "content", base.parent_path().parent_path() / "content"})
        if (std::filesystem::is_directory(candidate)) return std::filesystem::weakly_canonical(candidate);
#ifdef TF_SOURCE_CONTENT
    if (std::filesystem::is_directory(TF_SOURCE_CONTENT)) return TF_SOURCE_CONTENT;
#endif
    // A path is returned even when nothing was found, so the result is no proof that the folder
    // exists.
    return base / "content";
}

std::filesystem::path DefaultDataDir() {
    return UserDataFolder("TopFloor", "TopFloor").value_or(std::filesystem::current_path() / "data");
}

std::optional<glm::ivec2> ParseSize(std::string_view text) {
    constexpr int kSmallest = 64, kLargest = 8192;
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character that is no digit, so the end is checked too: in
        // "540x960x2" the second part is "960x2", which stops after 960 and is refused.
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        return value;
    };
    const std::optional<int> width = number(text.substr(0, x));
    const std::optional<int> height = number(text.substr(x + 1));
    if (!width || !height || *width < kSmallest || *height < kSmallest || *width > kLargest || *height > kLargest)
        return std::nullopt;
    return glm::ivec2(*width, *height);
}

ParseResult ParseCommandLine(int argc, char** argv) {
    CLI::App cli{"Top Floor: get the agent to the top of the tower."};
    cli.set_version_flag("--version", "Top Floor 0.1");
    // A bad flag is answered with what was wrong and then the usage.
    cli.failure_message(CLI::FailureMessage::help);
    CommandLine line;
    std::string dataDir, contentDir, size, scene;
    std::uint64_t seed = 0;
    cli.add_option("--data-dir", dataDir, "where the saved game lives (default: the user's data folder)");
    cli.add_option("--size", size, "window size, WxH (default 540x960)");
    auto* seedOption = cli.add_option("--seed", seed, "seed of both random sources (default: a fresh one)");
    cli.add_option("--content", contentDir, "the content folder (default: found beside the binary)");
    cli.add_flag("--check-content", line.checkContent, "load and check all content, then exit");
    cli.add_option("--scene", scene, "open this scene instead of the first one");
    cli.add_flag("--debug", line.options.debug, "show the debug panel's button");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help and --version; exit prints the matching text and gives 0
        // for those two, non-zero for a bad flag.
        return {std::nullopt, cli.exit(error)};
    }

    if (!size.empty()) {
        const std::optional<glm::ivec2> parsed = ParseSize(size);
        if (!parsed) {
            std::cerr << "--size: expected WxH with each side from 64 to 8192, such as 540x960, not \"" << size
                      << "\"\n"
                      << cli.help();
            return {std::nullopt, 2};
        }
        line.options.width = parsed->x;
        line.options.height = parsed->y;
    }
    // Tests whether the flag was given, not its value, so --seed 0 is a real seed.
    if (*seedOption) line.options.seed = seed;
    line.options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    line.options.contentDir = contentDir.empty() ? FindContent() : std::filesystem::path(contentDir);
    line.options.scene = scene;
    line.options.headless = line.checkContent;
    // Comes after the folder was chosen, so a content check has no data folder even when
    // --data-dir names one.
    if (line.checkContent) line.options.dataDir.clear();
    return {line, 0};
}

}  // namespace tf::app
