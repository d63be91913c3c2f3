#pragma once

#include "framework/meshes/mesh_generator.h"
#include "framework/variables/variable_reference.h"

namespace tf {

/// A radial progress indicator: a ring sector whose sweep follows a shared number, 1 for a full
/// turn, swept clockwise back from 0 degrees. It is rebuilt only when the number has moved.
class ProgressBarMesh : public GeometryGenerator {
public:
    static void Describe(Type<ProgressBarMesh>& type);

    float R0 = 0;  // inner radius, units
    float R1 = 0;  // outer radius, units
    FloatReference value;
    float valueOld = 0;  // the value the mesh was last built for

protected:
    void ConstructMesh() override;
    void OnLateFrame() override;
};

}  // namespace tf
