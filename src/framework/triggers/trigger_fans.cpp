/*
 * Relays raises between triggers, one to many or many to one, by subscribing `Relay` at start. The
 * relaying component is both the subscription's owner and the author of the onward raise, so
 * nothing passes while it is disabled or inactive.
 */
#include "framework/triggers/trigger_fans.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "framework/triggers/trigger.h"

namespace tf {

void TriggerToTriggers::Describe(Type<TriggerToTriggers>& type) {
    type.Field("input", &TriggerToTriggers::input);
    type.Field("output", &TriggerToTriggers::output);
}

void TriggerToTriggers::OnStart() {
    if (SimpleTrigger* trigger = input.get()) trigger->AddCallback(*this, &TriggerToTriggers::Relay);
}

void TriggerToTriggers::Relay() {
    // A copy: a raised trigger's subscribers may change this component.
    const std::vector<Ref<SimpleTrigger>> targets = output;
    // If an earlier target's subscriber disables this component, the remaining raises are refused,
    // because the author is checked on each one.
    for (const Ref<SimpleTrigger>& target : targets)
        if (SimpleTrigger* trigger = target.get()) trigger->Raise(this);
}

void TriggersToTrigger::Describe(Type<TriggersToTrigger>& type) {
    type.Field("input", &TriggersToTrigger::input);
    type.Field("output", &TriggersToTrigger::output);
}

void TriggersToTrigger::OnStart() {
    // A trigger listed twice in `input` still relays once per raise, as `AddCallback` keeps a
    // single entry per callback.
    for (const Ref<SimpleTrigger>& source : input)
        if (SimpleTrigger* trigger = source.get()) trigger->AddCallback(*this, &TriggersToTrigger::Relay);
}

void TriggersToTrigger::Relay() {
    if (SimpleTrigger* trigger = output.get()) trigger->Raise(this);
}

}  // namespace tf
