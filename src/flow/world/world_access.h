#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace tf::world_access {

/// Where the agent stands, when the level has one.
std::optional<glm::vec3> PlayerPosition();

/// Pays money into the balance through the in-level menu; nothing without one.
void AddGold(int moneyAmount, const std::string& place);

}  // namespace tf::world_access
