#pragma once

// Exact tests of rays and spheres against the shapes of colliders, in world space.

#include "engine/physics/physics_world.h"

#include <glm/glm.hpp>

namespace tf::detail {

/// The world shape of `desc` on an object whose transform is `toWorld`.
WorldShape MakeWorldShape(const ShapeDesc& desc, const glm::mat4& toWorld);

/// Distance along a normalised ray to the shape's surface, with the surface normal there; false on
/// a miss or when the ray starts inside the shape.
bool RayShape(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance, float& distance,
              glm::vec3& normal);

bool SphereTouches(const WorldShape& shape, glm::vec3 center, float radius);

}  // namespace tf::detail
