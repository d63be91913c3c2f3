#pragma once

#include <glm/glm.hpp>

namespace tf {

/// A thrown object's arc from `start` to `end`: the straight line between them lifted by a half sine
/// wave whose top, at the middle, lies `heightMod` times the throw's length above the line.
class BallisticPath {
public:
    BallisticPath(glm::vec3 start, glm::vec3 end, float heightMod);

    /// Moves on by this frame's share at `speed` (straight-line units per second); the new point.
    glm::vec3 Tick(float speed);
    /// As `Tick`, advancing the caller's own progress instead of the path's.
    glm::vec3 Tick(float speed, float& currentT) const;
    /// The point at progress `t`, held within the path.
    glm::vec3 SamplePath(float t) const;

    bool Finished() const { return t >= 1; }
    float Progress() const { return t; }
    float Distance() const { return distance; }

private:
    float heightMod;
    glm::vec3 start;
    glm::vec3 end;
    float distance;
    float t = 0;
};

}  // namespace tf
