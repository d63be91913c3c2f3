#pragma once

#include "engine/ui/rect_transform.h"

namespace tf {

/// What an interface object asks of the layout group it sits in, along each axis: a least size, a
/// preferred size and a share of the space left over (negative for none).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minSize(RectAxis axis) const {
        (void)axis;
        return 0;
    }
    virtual float preferredSize(RectAxis axis) const {
        (void)axis;
        return 0;
    }
    virtual float flexibleSize(RectAxis axis) const {
        (void)axis;
        return -1;
    }
};

}  // namespace tf
