#pragma once

#include "engine/scene/component.h"

namespace tf {

class SimpleTrigger;

/// Each raise of `trigger` stops game time, or gives back the time scale that the stop replaced.
class TriggerToPause : public Component {
public:
    static void Describe(Type<TriggerToPause>& type);

    void Toggle();

    Ref<SimpleTrigger> trigger;
    bool paused = false;
    float time0 = 1;  // the time scale to give back

protected:
    void OnStart() override;
};

}  // namespace tf
