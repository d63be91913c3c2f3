#pragma once

#include "framework/timers/singleton_timer.h"

#include <memory>

namespace tf {

template <class T>
class Type;

/// A one-shot readiness timer on the scene's timer registry, held as a component field: `Set`
/// starts it, and it is `Ready` again once `time` seconds have passed. Copies share one countdown.
class Cooldown {
public:
    static void Describe(Type<Cooldown>& type);

    /// Ready, with no timer and a length of 0.
    Cooldown();
    explicit Cooldown(Component* owner);
    /// Not `ready` starts the countdown at once, so a timer registry must then be enabled.
    Cooldown(float time, Component* owner, bool ready);

    bool Ready() const { return state_->ready; }

    /// Starts the countdown, or restarts a pending or paused one from zero.
    void Set();
    /// Drops the pending countdown; not ready until the next `Set` runs out.
    void Cancel();
    /// Pauses and resumes the pending countdown; nothing without one.
    void Stop();
    void Unstop();

    /// A countdown is held, running, and longer than zero.
    bool IsSet() const;
    /// Elapsed over length of the held countdown; 1 when none is held.
    float GetReadiness() const;

    float time = 0;  // seconds

private:
    struct State {
        SingletonTimer::Handle timer;
        bool ready = true;
    };

    Ref<Component> owner_;
    // On the heap, so the registry's call can tell whether this cooldown still exists.
    std::shared_ptr<State> state_;
};

}  // namespace tf
