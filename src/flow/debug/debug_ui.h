#pragma once

#include "engine/core/per_run.h"
#include "engine/scene/component.h"

namespace tf {

/// The developer panel. Only the values that play reads are here so far.
class DebugUI : public Component {
public:
    /// Enemy damage to use instead of the pack's table while above 0; set from the panel.
    static inline PerRun<float> damage;
};

}  // namespace tf
