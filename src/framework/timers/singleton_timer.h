#pragma once

#include "framework/callback.h"
#include "framework/timers/singleton_mono.h"

#include <memory>
#include <string>
#include <vector>

namespace tf {

template <class T>
class Type;

/// The scene's timer registry: delayed and repeating calls, advanced once per frame. A pending
/// call is cancelled by clearing its handle's `enabled` flag; screens read `timer`, `time` and
/// `finished` to draw countdowns.
class SingletonTimer : public SingletonMono<SingletonTimer> {
public:
    static void Describe(Type<SingletonTimer>& type);

    /// One delayed call, shared between the registry and whoever keeps the handle.
    struct Timer {
        Ref<Component> owner;
        std::string ownerName;  // for diagnostics
        Callback callBackAction;
        bool enabled = true;  // a handle that is not enabled neither advances nor fires
        bool loop = false;
        float timer = 0;        // seconds since the start or the last firing
        float time = 0;         // the delay, seconds
        bool finished = false;  // a one-shot that fired; its slot may be taken by the next timer

        /// Enabled, from zero, not finished; the delay and the call stay.
        void Reset() {
            enabled = true;
            timer = 0;
            finished = false;
        }
    };
    using Handle = std::shared_ptr<Timer>;

    /// Runs `action` once `timeDelay` seconds have passed (and again every `timeDelay` seconds when
    /// `looped`), counting from `startTimer`. The timer's owner is `owner` when it is alive,
    /// otherwise the action's target when that is a component. Acts on the registered instance.
    static Handle AddTimer(float timeDelay, Callback action, bool looped = false, float startTimer = 0,
                           Component* owner = nullptr);
    /// Marks every timer owned by `mb` as finished: none of them fires.
    static void FinishMyTimers(const Component* mb);
    /// Whether the registered instance still holds this handle.
    static bool FindTimer(const Handle& timer);

    /// `AddTimer` and `FinishMyTimers` on this registry rather than the registered one.
    Handle _AddTimer(float timeDelay, Callback action, bool looped, float startTimer, Component* owner);
    void _FinishMyTimers(const Component* mb);

    const std::vector<Handle>& timers() const { return timers_; }

    bool unscaled = false;  // count unscaled frame time instead of game time

protected:
    void OnFrame() override;

private:
    void Advance(Timer& timer, float step);

    // Grows by one when no finished slot is free; never shrinks.
    std::vector<Handle> timers_;
};

}  // namespace tf
