/*
 * Runs one countdown that ends in the destruction of an object. The start and the trigger's
 * callback both go through DestructionCommand, which can only shorten the time left, and OnFrame
 * counts it down. Whichever of the two finds the time used up calls Destruct, which raises the
 * outgoing trigger and then schedules the destruction.
 */
#include "framework/triggers/trigger_to_destroy.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "framework/dlog.h"
#include "framework/triggers/trigger.h"

#include <algorithm>

namespace tf {

void TriggerToDestroy::Describe(Type<TriggerToDestroy>& type) {
    type.Field("triggerToDestroy", &TriggerToDestroy::triggerToDestroy);
    type.Field("triggerOnDestruction", &TriggerToDestroy::triggerOnDestruction);
    type.Field("delayFromTrigger", &TriggerToDestroy::delayFromTrigger);
    type.Field("delayFromStart", &TriggerToDestroy::delayFromStart);
    type.Field("target", &TriggerToDestroy::target);
    type.Field("self", &TriggerToDestroy::self);
    type.Field("onStart", &TriggerToDestroy::onStart);
    type.Field("destructionTimer", &TriggerToDestroy::destructionTimer);
    type.Field("destructed", &TriggerToDestroy::destructed);
}

void TriggerToDestroy::OnStart() {
    // Must come before DestructionCommand: the field's default of 0 would win the minimum there
    // and destroy the object at once, whatever the delay.
    destructionTimer = kNever;
    if (onStart) DestructionCommand(delayFromStart.Value());
    if (SimpleTrigger* trigger = triggerToDestroy.get()) trigger->AddCallback(*this, &TriggerToDestroy::OnTriggered);
}

void TriggerToDestroy::OnTriggered() {
    DestructionCommand(delayFromTrigger.Value());
}

void TriggerToDestroy::DestructionCommand(float delay) {
    // The earlier deadline wins: with 5 seconds left a delay of 2 gives 2, and with 2 left a delay
    // of 5 changes nothing.
    destructionTimer = std::min(destructionTimer, delay);
    if (destructionTimer < Time::fixedDeltaTime() / 2) Destruct();
}

void TriggerToDestroy::OnFrame() {
    destructionTimer -= Time::deltaTime();
    // The object outlives the decision by kDestroyDelay and the timer stays negative meanwhile, so
    // `destructed` keeps further frames from raising and scheduling again.
    if (destructionTimer < 0 && !destructed) Destruct();
}

void TriggerToDestroy::Destruct() {
    if (SimpleTrigger* trigger = triggerOnDestruction.get()) trigger->Raise(this);
    DLog::Log({DLog::Level::Verbose, this, "DESTRUCTION (ZK)"}, "Destruction of {} is triggered.", object().name());
    SceneObject* victim = target.get();
    // A target that is unset or no longer alive falls back to the object that carries this
    // component.
    if (!victim || !victim->IsAlive()) victim = &object();
    SceneObject::Destroy(*victim, kDestroyDelay);
    destructed = true;
}

}  // namespace tf
