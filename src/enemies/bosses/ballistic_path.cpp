#include "enemies/bosses/ballistic_path.h"

#include "engine/core/time.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace tf {

BallisticPath::BallisticPath(glm::vec3 start, glm::vec3 end, float heightMod)
    : heightMod(heightMod), start(start), end(end), distance(glm::length(end - start)) {}

glm::vec3 BallisticPath::Tick(float speed) {
    return Tick(speed, t);
}

glm::vec3 BallisticPath::Tick(float speed, float& currentT) const {
    // A throw onto its own start point has no length to travel: it is over at once.
    if (distance <= 0)
        currentT = 1;
    else
        currentT += Time::deltaTime() * speed / distance;
    return SamplePath(currentT);
}

glm::vec3 BallisticPath::SamplePath(float at) const {
    const float c = std::clamp(at, 0.0f, 1.0f);
    return glm::mix(start, end, c) + glm::vec3(0, 1, 0) * (std::sin(c * glm::pi<float>()) * heightMod * distance);
}

}  // namespace tf
