/*
 * Adds up frame time in `timer` while `activated` holds, and raises the trigger in the frame where
 * the sum passes `time`. A one-shot then switches itself off until ResetTimer, while a loop goes
 * on counting.
 */
#include "framework/triggers/trigger_on_timer.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "framework/dlog.h"
#include "framework/extensions/helper.h"
#include "framework/triggers/trigger.h"

#include <stdexcept>

namespace tf {

void TriggerOnTimer::Describe(Type<TriggerOnTimer>& type) {
    type.Field("trigger", &TriggerOnTimer::trigger);
    type.Field("activated", &TriggerOnTimer::activated);
    type.Field("loop", &TriggerOnTimer::loop);
    type.Field("time", &TriggerOnTimer::time);
    type.Field("timer", &TriggerOnTimer::timer);
    type.Action("ResetTimer", &TriggerOnTimer::ResetTimer);
}

TriggerOnTimer& TriggerOnTimer::CreateNew(SimpleTrigger& ST, float time, bool loop) {
    Scene* scene = detail::ActiveScene();
    if (!scene) throw std::logic_error("TriggerOnTimer::CreateNew: there is no active scene");
    TriggerOnTimer& made = SceneObject::Create("TA_" + ST.name(), *scene).Add<TriggerOnTimer>();
    made.trigger = Ref<SimpleTrigger>(ST);
    made.time.SetValue(time);
    made.loop = loop;
    return made;
}

void TriggerOnTimer::ResetTimer() {
    activated = true;
    timer.SetValue(0);
}

void TriggerOnTimer::OnFrame() {
    if (!activated) return;
    timer.SetValue(timer.Value() + Time::deltaTime());
    // Strictly greater is needed to fire: with `time` 1 and frames of 0.25, the sum is 1 after the
    // fourth frame and the raise comes in the fifth, at 1.25.
    if (timer.Value() <= time.Value()) return;
    if (SimpleTrigger* target = trigger.get()) target->Raise(this);
    DLog::Log({DLog::Level::Verbose, this, "TIMER (ZK)"}, "TriggerOnTimer ({}) has {}", object().name(),
              loop ? "looped" : "ended");
    // The overshoot is dropped, not carried over: with `time` 1 and frames of 0.4, a loop fires at
    // 1.2 and counts again from 0, so it repeats every 1.2 seconds.
    timer.SetValue(0);
    if (!loop) activated = false;
}

}  // namespace tf
