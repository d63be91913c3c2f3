/*
 * Cross-casts a target to its component at run time; a target that is no component gives nullptr.
 */
#include "enemies/damage/targetable.h"

#include "engine/scene/component.h"

namespace tf {

Component* ITargetable::AsComponent() {
    return dynamic_cast<Component*>(this);
}

const Component* ITargetable::AsComponent() const {
    return dynamic_cast<const Component*>(this);
}

}  // namespace tf
