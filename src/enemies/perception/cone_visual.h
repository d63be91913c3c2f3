#pragma once

#include "engine/physics/layers.h"
#include "engine/scene/component.h"

namespace tf {

class Mesh;
class MeshFilter;
class MeshRenderer;

/// The older fan-shaped cone. It keeps its renderer, filter and mesh at hand but draws nothing;
/// guards draw their cones with the field of view instead.
class ConeVisual : public Component {
public:
    static void Describe(Type<ConeVisual>& type);

    float distance = 4;  // units
    float ang = 60;      // degrees
    int sectorsN = 16;
    LayerMask obstaclesMask;

protected:
    void OnCreate() override;

private:
    Ref<MeshRenderer> renderer_;
    Ref<MeshFilter> filter_;
    Ref<Mesh> mesh_;
};

}  // namespace tf
