#pragma once

#include "engine/scene/component.h"
#include "framework/variables/variable_reference.h"

namespace tf {

/// Copies its object's position, rotation and scale to or from shared 3D vectors each frame, in
/// world or local terms, so that a scene can move things or follow them without code.
class TransformExtended : public Component {
public:
    enum class UpdaterStyle {
        DoNothing = 0,
        SetGlobal = 1,   // the vector sets the world value
        SetLocal = 2,    // the vector sets the local value
        ReadGlobal = 3,  // the world value is written into the vector
        ReadLocal = 4,   // the local value is written into the vector
    };

    static void Describe(Type<TransformExtended>& type);

    UpdaterStyle updPosition = UpdaterStyle::DoNothing;
    UpdaterStyle updRotation = UpdaterStyle::DoNothing;
    UpdaterStyle updScale = UpdaterStyle::DoNothing;
    Vector3Reference position;
    Vector3Reference rotation;  // Euler degrees
    Vector3Reference scale;

protected:
    void OnFrame() override;
};

}  // namespace tf
