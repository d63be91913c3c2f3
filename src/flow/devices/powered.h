#pragma once

namespace tf {

/// A device that a floor button can switch off: laser traps, moving obstacles, turrets. Only
/// `PowerOff` is used in play; it is for good, since nothing switches a device back on.
class IPowered {
public:
    virtual ~IPowered() = default;

    virtual void PowerOn() = 0;
    virtual void PowerOff() = 0;
};

/// A device that the agent's jammer silences while the agent is near: laser traps, turrets and
/// alarm cameras. `JamOff` jams it (it stops working); `JamOn` ends the jamming.
class IJammerable {
public:
    virtual ~IJammerable() = default;

    virtual void JamOn() = 0;
    virtual void JamOff() = 0;
};

}  // namespace tf
