/*
 * Lays a grid of points over a floor, marks those that lie on the navigation mesh, and searches
 * that grid for ways round forbidden places. Survey has to run before Route, which otherwise finds
 * nothing, and again when the mesh changes, since the marks are a snapshot. Route snaps both ends
 * to marked points and searches breadth first between them. What is forbidden is not stored but
 * asked anew in each search, so moving cones need no new survey.
 */
#include "route_planner.h"

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/transform.h"
#include "flow/levels/floor_plan.h"

#include <cmath>
#include <queue>
#include <utility>

namespace tf::playtest {
namespace {

constexpr float kOnMesh = 0.12f;    // a surveyed point this near the mesh is on it
constexpr float kSnapStart = 0.8f;  // the start is taken to the nearest point this near
constexpr float kSnapGoal = 0.45f;  // and the goal to one this near: a goal in a wall is out of reach

}  // namespace

void RoutePlanner::Survey(const FloorPlan& plan) {
    const FloorGrid* grid = plan.grid();
    // Cleared before the early return, so a plan without a grid leaves the planner unsurveyed and
    // not holding the last floor.
    walkable_.clear();
    if (!grid || grid->columns() == 0 || grid->rows() == 0) return;
    const glm::vec3 low = plan.CellCenter(0, 0) - glm::vec3(plan.cell * 0.5f);
    const glm::vec3 high = plan.CellCenter(grid->columns() - 1, grid->rows() - 1) + glm::vec3(plan.cell * 0.5f);
    origin_ = {low.x, low.z};
    height_ = plan.transform().position().y;
    // The extra one puts points on both edges: a span of 8 units at steps of 0.5 gives 17 points.
    width_ = static_cast<int>(std::ceil((high.x - low.x) / kStep)) + 1;
    depth_ = static_cast<int>(std::ceil((high.z - low.z) / kStep)) + 1;
    walkable_.assign(static_cast<std::size_t>(width_ * depth_), 0);
    for (int cell = 0; cell < width_ * depth_; ++cell) {
        const glm::vec3 point = PointOf(cell);
        NavMeshHit hit;
        // The sample may land up to a unit away, so the sideways distance decides; height is left
        // out of it.
        if (NavMesh::SamplePosition(point, hit, 1.0f) &&
            glm::length(glm::vec2(hit.position.x - point.x, hit.position.z - point.z)) < kOnMesh) {
            walkable_[static_cast<std::size_t>(cell)] = 1;
        }
    }
}

std::optional<int> RoutePlanner::CellAt(glm::vec3 point, float within) const {
    // The nearest walkable point within reach: the agent may stand between surveyed points.
    const int column = static_cast<int>(std::lround((point.x - origin_.x) / kStep));
    const int row = static_cast<int>(std::lround((point.z - origin_.y) / kStep));
    // In steps, rounded up: 0.8 searches 2 cells each way, 0.45 searches 1. The distance test
    // below trims the square's corners.
    const int reach = static_cast<int>(std::ceil(within / kStep));
    std::optional<int> best;
    float bestDistance = within;
    for (int dz = -reach; dz <= reach; ++dz) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int c = column + dx;
            const int r = row + dz;
            if (c < 0 || r < 0 || c >= width_ || r >= depth_) continue;
            const int cell = r * width_ + c;
            if (!walkable_[static_cast<std::size_t>(cell)]) continue;
            const glm::vec3 at = PointOf(cell);
            const float distance = glm::length(glm::vec2(at.x - point.x, at.z - point.z));
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = cell;
            }
        }
    }
    return best;
}

glm::vec3 RoutePlanner::PointOf(int cell) const {
    // Cells run row by row along x: with a width of 17, cell 40 is column 6, row 2. origin_.y
    // holds a z.
    return {origin_.x + static_cast<float>(cell % width_) * kStep, height_,
            origin_.y + static_cast<float>(cell / width_) * kStep};
}

std::optional<std::vector<glm::vec3>> RoutePlanner::Route(glm::vec3 from, glm::vec3 to,
                                                          const Forbidden& forbidden) const {
    if (!surveyed()) return std::nullopt;
    const std::optional<int> start = CellAt(from, kSnapStart);
    const std::optional<int> goal = CellAt(to, kSnapGoal);
    if (!start || !goal || forbidden(PointOf(*goal))) return std::nullopt;

    // Breadth first over the eight neighbours: the grid is fine and the floors small.
    std::vector<int> came(walkable_.size(), -1);
    std::queue<int> open;
    // `came` holds each point's predecessor and also marks it visited; the start is its own, so it
    // is never entered again.
    came[static_cast<std::size_t>(*start)] = *start;
    open.push(*start);
    // A diagonal counts as one step like any other, so the way has the fewest steps, not always
    // the least length.
    while (!open.empty() && came[static_cast<std::size_t>(*goal)] < 0) {
        const int cell = open.front();
        open.pop();
        const int column = cell % width_;
        const int row = cell / width_;
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int c = column + dx;
                const int r = row + dz;
                if ((dx == 0 && dz == 0) || c < 0 || r < 0 || c >= width_ || r >= depth_) continue;
                const int next = r * width_ + c;
                if (!walkable_[static_cast<std::size_t>(next)] || came[static_cast<std::size_t>(next)] >= 0) continue;
                // A diagonal step needs both sides free, so that it never cuts a wall's corner.
                if (dx != 0 && dz != 0 &&
                    (!walkable_[static_cast<std::size_t>(row * width_ + c)] ||
                     !walkable_[static_cast<std::size_t>(r * width_ + column)])) {
                    continue;
                }
                // Asked last, as the caller's test may be costly, such as a ray cast for each
                // cone.
                if (forbidden(PointOf(next))) continue;
                came[static_cast<std::size_t>(next)] = cell;
                open.push(next);
            }
        }
    }
    if (came[static_cast<std::size_t>(*goal)] < 0) return std::nullopt;
    std::vector<glm::vec3> way;
    // Walks back from the goal and stops short of the start; if both snapped to the same point,
    // the way is empty.
    for (int cell = *goal; cell != *start; cell = came[static_cast<std::size_t>(cell)]) way.push_back(PointOf(cell));
    std::vector<glm::vec3> forward(way.rbegin(), way.rend());
    return forward;
}

}  // namespace tf::playtest
