#include "framework/timers/cooldown.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"

namespace tf {

void Cooldown::Describe(Type<Cooldown>& type) {
    type.Field("time", &Cooldown::time);
}

Cooldown::Cooldown() : state_(std::make_shared<State>()) {}

Cooldown::Cooldown(Component* owner) : owner_(owner), state_(std::make_shared<State>()) {}

Cooldown::Cooldown(float time, Component* owner, bool ready)
    : time(time), owner_(owner), state_(std::make_shared<State>()) {
    if (!ready) Set();
}

void Cooldown::Set() {
    State& state = *state_;
    state.ready = false;
    if (state.timer && state.timer->callBackAction && SingletonTimer::FindTimer(state.timer)) {
        state.timer->time = time;
        state.timer->Reset();
        return;
    }
    // The call is bound to the owner when there is one, so it goes with the owner; a cooldown
    // without one lives as long as the registry that counts it.
    Component* owner = owner_.get();
    Object& target = owner ? static_cast<Object&>(*owner) : static_cast<Object&>(*SingletonTimer::instance());
    std::weak_ptr<State> weak = state_;
    state.timer = SingletonTimer::AddTimer(time,
                                           Callback(target,
                                                    [weak] {
                                                        if (std::shared_ptr<State> alive = weak.lock()) {
                                                            alive->timer = nullptr;
                                                            alive->ready = true;
                                                        }
                                                    }),
                                           false, 0, owner);
}

void Cooldown::Cancel() {
    State& state = *state_;
    if (state.timer) {
        state.timer->enabled = false;
        state.timer->finished = true;
        state.timer = nullptr;
    }
    state.ready = false;
}

void Cooldown::Stop() {
    if (state_->timer) state_->timer->enabled = false;
}

void Cooldown::Unstop() {
    if (state_->timer) state_->timer->enabled = true;
}

bool Cooldown::IsSet() const {
    const SingletonTimer::Handle& timer = state_->timer;
    return timer && timer->enabled && timer->time > 0;
}

float Cooldown::GetReadiness() const {
    const SingletonTimer::Handle& timer = state_->timer;
    if (!timer) return 1;
    // A zero-length countdown still waits for the next frame; report it as just begun, not NaN.
    if (!(timer->time > 0)) return 0;
    return timer->timer / timer->time;
}

}  // namespace tf
