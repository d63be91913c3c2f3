#include "flow/world/world_access.h"

namespace tf::world_access {

std::optional<glm::vec3> PlayerPosition() {
    return std::nullopt;
}

void AddGold(int, const std::string&) {}

}  // namespace tf::world_access
