#pragma once

namespace tf {

class Component;

/// A device that the jammer perk can switch off while the agent is near: alarm cameras, turrets,
/// laser traps. Every implementer is a component, so the jammer takes the device's place from its
/// transform.
class IJammerable {
public:
    virtual ~IJammerable() = default;

    /// Switches the device back on once the agent has moved away.
    virtual void JamOn() = 0;
    /// Switches the device off while the agent is near.
    virtual void JamOff() = 0;
};

}  // namespace tf
