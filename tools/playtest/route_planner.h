#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tf {
class FloorPlan;
}

namespace tf::playtest {

/// Finds ways across a floor that keep out of places the caller forbids (a guard's cone, say).
/// The floor is surveyed into a fine grid of points that lie on the navigation mesh; a way goes
/// from point to neighbouring point, so it never leaves the walkable floor.
class RoutePlanner {
public:
    using Forbidden = std::function<bool(glm::vec3)>;

    /// Surveys the floor that `plan` covers. Doors that open change the mesh, so this is repeated.
    void Survey(const FloorPlan& plan);
    bool surveyed() const { return !walkable_.empty(); }

    /// The points of a way from `from` to `to` through no forbidden point, `from` excluded and `to`
    /// included, or nothing when there is none. A start that is itself forbidden may be left.
    std::optional<std::vector<glm::vec3>> Route(glm::vec3 from, glm::vec3 to, const Forbidden& forbidden) const;

private:
    /// The walkable point nearest to `point`, if one lies `within` of it.
    std::optional<int> CellAt(glm::vec3 point, float within) const;
    glm::vec3 PointOf(int cell) const;

    static constexpr float kStep = 0.5f;  // units between surveyed points
    glm::vec2 origin_{0};                 // x and z of cell 0
    int width_ = 0;
    int depth_ = 0;
    float height_ = 0;
    std::vector<std::uint8_t> walkable_;
};

}  // namespace tf::playtest
