#pragma once

#include <glm/vec3.hpp>

#include <string>

namespace tf {

class SceneObject;
class Transform;

/// Shows a short message: a copy of `messageTemplate` at `position` under `parent`, turned like the
/// parent, its first text reading `message`, gone after three seconds.
SceneObject& ShowFlyingMessage(const SceneObject& messageTemplate, Transform& parent, glm::vec3 position,
                               const std::string& message);

}  // namespace tf
