#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

#include <vector>

namespace tf {

class SceneObject;

/// The parts of its object that colour schemes address by index: scene objects whose renderers,
/// particles and trails a scheme changes, and materials whose properties it sets.
class RefConnector : public Component {
public:
    static void Describe(Type<RefConnector>& type);

    std::vector<Ref<SceneObject>> sceneObjs;
    std::vector<Ref<Material>> materials;
};

}  // namespace tf
