#pragma once

#include "engine/scene/component.h"

namespace tf {

/// Marks the end of a level: while its object is active, slow motion does not begin and the agent
/// cannot die by falling. Only the scene switches it on.
class UIEndNode : public Component {
public:
    static void Describe(Type<UIEndNode>& type) { (void)type; }
};

}  // namespace tf
