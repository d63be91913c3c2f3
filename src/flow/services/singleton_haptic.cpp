/*
 * Turns the game's vibration kinds into device kinds and plays them while a shared switch is on.
 * The static calls go straight from the switch to the device and need no instance. Separately, an
 * instance keeps a fixed table of recent requests, which AddHaptic fills and OnFrame empties by
 * age; adding to it does not vibrate.
 */
#include "flow/services/singleton_haptic.h"

#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/platform/device.h"

#include <algorithm>
#include <optional>

namespace tf {
namespace {

struct HapticSwitch {
    bool on = true;
};
PerRun<HapticSwitch> hapticSwitch;

/// The device knows five kinds; the impacts all play as its one impact.
std::optional<HapticKind> DeviceKind(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection:
            return HapticKind::Selection;
        case HapticTypes::Success:
            return HapticKind::Success;
        case HapticTypes::Warning:
            return HapticKind::Warning;
        case HapticTypes::Failure:
            return HapticKind::Failure;
        case HapticTypes::LightImpact:
        case HapticTypes::MediumImpact:
        case HapticTypes::HeavyImpact:
            return HapticKind::MediumImpact;
        case HapticTypes::None:
            return std::nullopt;
    }
    // Reached by a number outside the enum, such as a cast 9, which then plays nothing.
    return std::nullopt;
}

}  // namespace

void SingletonHaptic::Describe(Type<SingletonHaptic>& type) {
    type.Field("hapticsMaxN", &SingletonHaptic::hapticsMaxN);
    type.Field("hapticExistTime", &SingletonHaptic::hapticExistTime);
}

// Returns a reference, so callers also flip the switch by assigning to it.
bool& SingletonHaptic::hasHaptic() {
    return hapticSwitch->on;
}

void SingletonHaptic::ForceHaptic(HapticTypes type) {
    if (!hasHaptic()) return;
    if (const auto kind = DeviceKind(type)) Device::Vibrate(*kind);
}

// Returns true even when the switch is off and nothing played.
bool SingletonHaptic::ForceHapticGently(HapticTypes type) {
    ForceHaptic(type);
    return true;
}

void SingletonHaptic::OnCreate() {
    // A negative hapticsMaxN gives an empty table instead of wrapping to a huge size.
    haptics_.assign(static_cast<std::size_t>(std::max(hapticsMaxN, 0)), HapticRegister{});
}

// Takes the first free slot; with 15 taken, a sixteenth request is dropped.
void SingletonHaptic::AddHaptic(HapticTypes type) {
    for (HapticRegister& entry : haptics_) {
        if (entry.exists) continue;
        entry = {true, static_cast<float>(Time::time()), type};
        ++hapticsCurrentN_;
        return;
    }
}

// Recounts from zero each frame, so expired entries leave the count as their slots become free.
void SingletonHaptic::OnFrame() {
    hapticsCurrentN_ = 0;
    const float now = static_cast<float>(Time::time());
    for (HapticRegister& entry : haptics_) {
        if (!entry.exists) continue;
        if (now - entry.startTime > hapticExistTime)
            entry.exists = false;
        else
            ++hapticsCurrentN_;
    }
}

}  // namespace tf
