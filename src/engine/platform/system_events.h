#pragma once

#include <chrono>
#include <functional>

namespace tf {

class Input;

/// What the system tells the application about itself, as opposed to input.
enum class SystemEvent {
    Quit,
    Background,  // the application goes out of sight: save, fall silent, wait
    Foreground,  // it is back
    Resized,     // the window's drawable size changed
};

/// The system's event queue, which runs while a window is open.
class SystemEvents {
public:
    using SystemHandler = std::function<void(SystemEvent)>;

    /// Hands every pending event on: what concerns the application to `system`, touches, mouse and
    /// keys to `input` (dropped when it is nullptr).
    static void Poll(const SystemHandler& system, Input* input);
    /// Sleeps until an event is pending or `timeout` has passed.
    static void Wait(std::chrono::milliseconds timeout);
};

}  // namespace tf
