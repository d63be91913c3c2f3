#pragma once

#include "engine/core/random.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace tf {
class Application;
class Input;
}  // namespace tf

namespace tf::playtest {

enum class Style { Careful, Reckless, Monkey };

/// "careful", "reckless" or "monkey"; nothing for anything else.
std::optional<Style> ParseStyle(std::string_view text);

/// Plays the game as one kind of player would: before each frame it looks at the scene and feeds
/// touches and keys, and nothing else, into the input.
class Pilot {
public:
    virtual ~Pilot() = default;

    /// Called before every frame; `frame` counts from 0.
    virtual void Act(Application& application, Input& input, int frame) = 0;
};

/// A pilot of that style; a pilot that chooses at random follows `seed`.
std::unique_ptr<Pilot> MakePilot(Style style, std::uint64_t seed);

}  // namespace tf::playtest
