#pragma once

#include "engine/core/per_run.h"
#include "engine/scene/component.h"

namespace tf {

template <class T>
class Type;

/// The developer panel. Only the values that play reads are here so far: the damage override,
/// and the panel's object itself, whose being active lets more than one finger count.
class DebugUI : public Component {
public:
    static void Describe(Type<DebugUI>&) {}

    /// Enemy damage to use instead of the pack's table while above 0; set from the panel.
    static inline PerRun<float> damage;
};

}  // namespace tf
