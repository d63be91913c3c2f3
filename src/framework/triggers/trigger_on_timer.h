#pragma once

#include "engine/scene/component.h"
#include "framework/variables/variable_reference.h"

namespace tf {

class SimpleTrigger;

/// Raises `trigger` once the time counted in `timer` passes `time`, then counts again from zero
/// when looped or stops.
class TriggerOnTimer : public Component {
public:
    static void Describe(Type<TriggerOnTimer>& type);

    /// A new object "TA_<trigger's name>" in the active scene, with a timer that counts from now.
    static TriggerOnTimer& CreateNew(SimpleTrigger& ST, float time, bool loop);

    /// Counts again from zero, also after a one-shot has fired.
    void ResetTimer();

    Ref<SimpleTrigger> trigger;
    bool activated = true;
    bool loop = false;
    FloatReference time;   // seconds
    FloatReference timer;  // seconds counted so far

protected:
    void OnFrame() override;
};

}  // namespace tf
