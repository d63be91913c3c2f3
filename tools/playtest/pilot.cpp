/*
 * Turns a style word into a Style, and a Style into the pilot that plays it; two of the three
 * styles share RunnerPilot and differ only in their Care value.
 */
#include "pilot.h"

#include "monkey_pilot.h"
#include "runner_pilot.h"

namespace tf::playtest {

// The match is exact and case-sensitive: "Careful" gives nothing.
std::optional<Style> ParseStyle(std::string_view text) {
    if (text == "careful") return Style::Careful;
    if (text == "reckless") return Style::Reckless;
    if (text == "monkey") return Style::Monkey;
    return std::nullopt;
}

std::unique_ptr<Pilot> MakePilot(Style style, std::uint64_t seed) {
    switch (style) {
        case Style::Careful:
            return std::make_unique<RunnerPilot>(RunnerPilot::Care::Careful);
        case Style::Reckless:
            return std::make_unique<RunnerPilot>(RunnerPilot::Care::Reckless);
        case Style::Monkey:
            return std::make_unique<MonkeyPilot>(seed);
    }
    return nullptr;
}

}  // namespace tf::playtest
