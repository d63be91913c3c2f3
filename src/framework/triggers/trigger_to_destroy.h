#pragma once

#include "engine/scene/component.h"
#include "framework/variables/variable_reference.h"

namespace tf {

class SceneObject;
class SimpleTrigger;

/// Destroys `target` (or its own object) after a delay counted from its start, from a raise of
/// `triggerToDestroy`, or both, whichever ends first; raises `triggerOnDestruction` as it does.
class TriggerToDestroy : public Component {
public:
    static void Describe(Type<TriggerToDestroy>& type);

    /// Brings the destruction to `delay` seconds from now unless it is due sooner; at once when
    /// that is less than half a physics step away.
    void DestructionCommand(float delay);

    Ref<SimpleTrigger> triggerToDestroy;
    Ref<SimpleTrigger> triggerOnDestruction;
    FloatReference delayFromTrigger;  // seconds
    FloatReference delayFromStart;    // seconds
    Ref<SceneObject> target;          // none: its own object
    bool self = false;                // kept for content; what is destroyed follows `target` alone
    bool onStart = false;             // count `delayFromStart` from the start

    float destructionTimer = 0;  // seconds left
    bool destructed = false;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    static constexpr float kNever = 1e9f;          // seconds
    static constexpr float kDestroyDelay = 0.02f;  // seconds from the decision to the destruction

    void OnTriggered();
    void Destruct();
};

}  // namespace tf
