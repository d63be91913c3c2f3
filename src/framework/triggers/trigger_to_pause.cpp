/*
 * Switches the global time scale between 0 and its earlier value on each raise of the trigger.
 */
#include "framework/triggers/trigger_to_pause.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "framework/triggers/trigger.h"

namespace tf {

void TriggerToPause::Describe(Type<TriggerToPause>& type) {
    type.Field("trigger", &TriggerToPause::trigger);
    type.Field("paused", &TriggerToPause::paused);
    type.Field("time0", &TriggerToPause::time0);
}

void TriggerToPause::OnStart() {
    if (SimpleTrigger* target = trigger.get()) target->AddCallback(*this, &TriggerToPause::Toggle);
}

void TriggerToPause::Toggle() {
    if (paused) {
        Time::SetTimeScale(time0);
        time0 = 1;
    } else {
        // Read before the scale is zeroed, or resuming would restore 0. At a scale of 0.5, the
        // first toggle stores 0.5 and the second gives it back.
        time0 = Time::timeScale();
        Time::SetTimeScale(0);
    }
    paused = !paused;
}

}  // namespace tf
