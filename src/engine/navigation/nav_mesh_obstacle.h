#pragma once

#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace tf {

/// A box on the mesh that agents may not cross while it blocks: a shut door. It blocks while it
/// is enabled and, when its object has a collider, while that collider is enabled too; the mesh
/// frees the way as soon as it stops. The footprint is taken where the box stands at the bake.
class NavMeshObstacle : public Component {
public:
    static void Describe(Type<NavMeshObstacle>& type);

    glm::vec3 center{0};
    glm::vec3 size{1};  // in the object's space
    bool carving = true;

    /// Whether it bars the way now.
    bool blocking() const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tf
