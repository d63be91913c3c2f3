#pragma once

#include "framework/timers/singleton_mono.h"

#include <vector>

namespace tf {

/// The kinds of vibration, numbered as the settings and callers store them.
enum class HapticTypes : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

/// The gate through which every vibration goes; silent while vibration is switched off.
class SingletonHaptic : public SingletonMono<SingletonHaptic> {
public:
    static void Describe(Type<SingletonHaptic>& type);

    struct HapticRegister {
        bool exists = false;
        float startTime = 0;  // game time
        HapticTypes type = HapticTypes::None;
    };

    /// Vibrates unless vibration is switched off.
    static void ForceHaptic(HapticTypes type);
    static bool ForceHapticGently(HapticTypes type);
    /// False while vibration is switched off ("kVibroMuted").
    static bool& hasHaptic();

    void AddHaptic(HapticTypes type);
    int hapticsCurrentN() const { return hapticsCurrentN_; }

    int hapticsMaxN = 15;
    float hapticExistTime = 0.05f;  // s

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    std::vector<HapticRegister> haptics_;
    int hapticsCurrentN_ = 0;
};

}  // namespace tf
