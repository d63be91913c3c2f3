#pragma once

#include "engine/core/color.h"
#include "framework/timers/singleton_mono.h"

#include <memory>
#include <vector>

namespace tf {

template <class T>
class Type;

/// A flashing colour: each flash turns to a new hue at full strength and fades back to the lamps'
/// shared neutral colour over two seconds. Its holder advances it.
class Lamp {
public:
    static void Describe(Type<Lamp>& type);

    /// What every lamp shows while it is not shining.
    static constexpr Color neutral{120.0f / 255.0f, 120.0f / 255.0f, 120.0f / 255.0f, 108.0f / 255.0f};

    /// Full strength, and a hue turned by 0.2 to 0.9 of a full turn from the last one.
    void StartFlash();
    void EndFlash() { activatedPower = 0; }
    /// Fades by half of full strength per second.
    void UpdateLights(float deltaTime);
    bool isShining() const;
    /// The blend from `neutral` toward the flash's pure hue, by the strength left.
    Color GetColor() const;

    bool inSingleton = false;
    float colorHue = 0;        // 0 to 1
    float activatedPower = 0;  // 0 to 1
};

/// A scene service that keeps a list of lamps; each lamp is still advanced by its holder.
class SingletonLampUpdater : public SingletonMono<SingletonLampUpdater> {
public:
    /// Does nothing: the lamps are kept only through `_AddLamp`.
    static void AddLamp(std::shared_ptr<Lamp> l) { (void)l; }
    /// Keeps `l` unless it is kept already.
    void _AddLamp(std::shared_ptr<Lamp> l);

    std::vector<std::shared_ptr<Lamp>> lamps;
};

}  // namespace tf
