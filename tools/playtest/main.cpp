// Plays the real game from its first scene by touches alone and says how it went.

#include "playtest.h"

#include <CLI/CLI.hpp>

#include <iostream>

// Reads the options, checks what the parser cannot, runs one playtest and prints its result as
// JSON on standard output. Complaints about style and counts go to standard error, so they do not
// mix with the JSON.
int main(int argc, char** argv) {
    using namespace tf::playtest;
    CLI::App cli{"Plays Top Floor from the splash by touches alone, as fast as it can."};
    cli.failure_message(CLI::FailureMessage::help);
    PlaytestOptions options;
    std::string dataDir, style = "careful", shots;
    std::uint64_t seed = 0;
    cli.add_option("--data-dir", dataDir, "where the saved game lives; the run starts from what it holds")->required();
    auto* seedOption = cli.add_option("--seed", seed, "seed of both random sources and of the pilot");
    cli.add_option("--levels", options.levels, "stop once this many levels are done");
    cli.add_option("--frames", options.frames, "stop once this many frames have run");
    cli.add_option("--style", style, "careful, reckless or monkey (default careful)");
    cli.add_option("--shots", shots, "draw, and save a picture of each level and screen in this folder");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives here as a ParseError; exit() prints the fitting text and
        // gives the code, 0 for help.
        return cli.exit(error);
    }
    // The parser accepts any string as a style, so the name is checked here.
    const std::optional<Style> parsedStyle = ParseStyle(style);
    if (!parsedStyle) {
        std::cerr << "--style: expected careful, reckless or monkey, not \"" << style << "\"\n" << cli.help();
        return 2;
    }
    if (options.levels < 0 || options.frames < 0) {
        std::cerr << "--levels and --frames take a count of 0 or more\n" << cli.help();
        return 2;
    }
    options.style = *parsedStyle;
    options.dataDir = dataDir;
    // Tests whether the option was given, not its value: --seed 0 is passed on, while leaving it
    // out keeps the default in PlaytestOptions.
    if (*seedOption) options.seed = seed;
    options.shots = shots;

    const PlaytestResult result = RunPlaytest(options);
    std::cout << result.ToJson() << std::endl;
    return result.ExitCode();
}
