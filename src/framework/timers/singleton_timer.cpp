/*
 * Holds shared timer records and advances them once per frame, invoking a record's bound call when
 * its elapsed time passes its delay. The static entry points forward to the published instance, so
 * a registry must have been enabled before they are used. Caller and registry share one record, so
 * flags written through a handle take effect the next time the registry advances it. A finished
 * record stays listed until a new timer takes its slot.
 */
#include "framework/timers/singleton_timer.h"

#include "engine/core/codec.h"
#include "engine/core/fault.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "framework/dlog.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace tf {
namespace {

constexpr std::string_view kTimerTag = "TIMER (ZK)";

}  // namespace

void SingletonTimer::Describe(Type<SingletonTimer>& type) {
    type.Field("unscaled", &SingletonTimer::unscaled);
}

SingletonTimer::Handle SingletonTimer::AddTimer(float timeDelay, Callback action, bool looped, float startTimer,
                                                Component* owner) {
    return instance()->_AddTimer(timeDelay, std::move(action), looped, startTimer, owner);
}

void SingletonTimer::FinishMyTimers(const Component* mb) {
    instance()->_FinishMyTimers(mb);
}

// Compares handles by identity, not by contents. A finished timer is still found until its slot is
// reused, so a hit does not mean the call is still pending.
bool SingletonTimer::FindTimer(const Handle& timer) {
    const std::vector<Handle>& held = instance()->timers_;
    return timer && std::find(held.begin(), held.end(), timer) != held.end();
}

SingletonTimer::Handle SingletonTimer::_AddTimer(float timeDelay, Callback action, bool looped, float startTimer,
                                                 Component* owner) {
    Object* target = action.target.get();
    Component* chosen = owner && owner->IsAlive() ? owner : nullptr;
    // The action's target becomes the owner only if it is a component; a live target of another
    // kind leaves the timer without an owner, and `_FinishMyTimers` cannot reach it.
    if (!chosen && target && target->IsAlive()) chosen = dynamic_cast<Component*>(target);
    if (!chosen && !action.IsBound())
        throw std::invalid_argument("a timer needs a live owner or a call bound to a live object");

    auto handle = std::make_shared<Timer>();
    handle->enabled = true;
    handle->loop = looped;
    handle->timer = startTimer;
    handle->time = timeDelay;
    handle->callBackAction = std::move(action);
    handle->finished = false;
    handle->owner = chosen;
    if (chosen) {
        handle->ownerName = std::string(chosen->TypeName());
        DLog::Log({DLog::Level::UltraVerbose, owner, kTimerTag}, "{} has added a timer!", handle->ownerName);
    } else {
        handle->ownerName = ObjectText(target);
        DLog::Log({DLog::Level::UltraVerbose, owner, kTimerTag}, "Unknown ({}) has added a timer!", handle->ownerName);
    }

    // Reuses the first finished slot, so the order of the list is not the order in which timers
    // were added.
    auto slot = std::find_if(timers_.begin(), timers_.end(), [](const Handle& held) { return held->finished; });
    if (slot != timers_.end())
        *slot = handle;
    else
        timers_.push_back(handle);
    return handle;
}

void SingletonTimer::_FinishMyTimers(const Component* mb) {
    if (!mb) return;
    for (const Handle& held : timers_)
        if (held->owner == mb) held->finished = true;
}

void SingletonTimer::OnFrame() {
    const float step = unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    // By index with the length read afresh: calls may add timers, which then advance in this pass.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Handle held = timers_[i];  // kept alive even if its call hands the slot to a new timer
        Advance(*held, step);
    }
}

void SingletonTimer::Advance(Timer& timer, float step) {
    if (!timer.enabled || timer.finished) return;
    timer.timer += step;
    // Strictly greater: with a delay of 1 and steps of 0.25, the fourth step reaches exactly 1 and
    // does not fire; the fifth, at 1.25, does.
    if (!(timer.timer > timer.time)) return;
    if (timer.loop) {
        DLog::Log({DLog::Level::UltraVerbose, timer.owner.get(), kTimerTag}, "Timer of {} has looped.",
                  timer.ownerName);
    } else {
        DLog::Log({DLog::Level::UltraVerbose, timer.owner.get(), kTimerTag}, "Timer of {} has ended.", timer.ownerName);
        // Before the call, so that a timer added from inside it may take this very slot.
        timer.finished = true;
    }
    // A throwing call is reported here, so the remaining timers still advance in this frame and
    // the reset below still runs.
    try {
        timer.callBackAction.Invoke();
    } catch (...) {
        faults::ReportCurrentException(fmt::format("timer of {}", timer.ownerName));
    }
    // The overshoot is not carried over: a loop with delay 1 that fires at 1.2 starts its next
    // round from 0, not 0.2.
    timer.timer = 0;
}

}  // namespace tf
