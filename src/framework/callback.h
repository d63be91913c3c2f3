#pragma once

#include "engine/core/object.h"

#include <functional>
#include <memory>
#include <utility>

namespace tf {

/// A stored no-argument call bound to the object whose state it uses (its target). It runs only
/// while that target is alive, so a call kept past its object's death is dropped, not made.
struct Callback {
    Callback() = default;
    Callback(Object& target, std::function<void()> fn)
        : target(&target), fn(fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr) {}
    template <class T>
    requires std::is_base_of_v<Object, T> Callback(T* target, void (T::*method)())
        : Callback(*target, [target, method] { (target->*method)(); }) {}

    /// Set, and its target still alive.
    bool IsBound() const { return fn && target; }
    explicit operator bool() const { return fn != nullptr; }

    /// Runs the call when it is bound; false when it was not.
    bool Invoke() const {
        if (!IsBound()) return false;
        // Held for the call, so that the call may replace the callback it came from.
        std::shared_ptr<const std::function<void()>> held = fn;
        (*held)();
        return true;
    }

    Ref<Object> target;
    std::shared_ptr<const std::function<void()>> fn;
};

}  // namespace tf
