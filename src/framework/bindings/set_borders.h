#pragma once

#include "engine/physics/layers.h"
#include "engine/scene/component.h"

namespace tf {

/// Lays up to four child objects along the edges of the main camera's view where it meets a
/// surface of `planeMask`, once, when it is created: child 0 along the bottom, then the right, the
/// top and the left, each stretched to its edge and tilted toward the view.
class SetBorders : public Component {
public:
    static void Describe(Type<SetBorders>& type);

    LayerMask planeMask{kAllLayers};

protected:
    void OnCreate() override;
};

}  // namespace tf
