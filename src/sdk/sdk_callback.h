#pragma once

#include "engine/core/fault.h"
#include "engine/core/object.h"

#include <functional>
#include <utility>

namespace tf {

/// An answer from an SDK to the game. It belongs to an owner and is dropped once the owner is
/// gone or about to go, so an advertisement that ends after its screen was destroyed calls nothing.
template <class... Args>
class SdkCallback {
public:
    /// No answer wanted.
    SdkCallback() = default;
    SdkCallback(const Object& owner, std::function<void(Args...)> function)
        : owner_(&owner), function_(std::move(function)) {}

    /// True when an answer was asked for, whether or not its owner still lives.
    explicit operator bool() const { return static_cast<bool>(function_); }

    /// Calls the answer once, unless its owner is gone; an exception it throws is a fault of the
    /// owner. Later calls do nothing.
    void operator()(Args... args) {
        std::function<void(Args...)> function = std::exchange(function_, nullptr);
        const Object* owner = owner_.get();
        if (!function || !owner || !owner->IsAlive()) return;
        Guarded(owner->TypeName(), [&] { function(args...); });
    }

private:
    Ref<const Object> owner_;
    std::function<void(Args...)> function_;
};

}  // namespace tf
