#pragma once

#include "engine/content/asset.h"
#include "engine/core/curve.h"
#include "framework/timers/singleton_mono.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace tf {

/// A preset of view shake, played on the scene's `ShakeTransform`: what it moves, how far, how fast
/// it runs through the noise, how long it lasts and how strong it is over its life.
class ShakeTransformEventData : public Asset {
public:
    enum class Target {
        Position = 0,     // the noise is added to the local position
        Rotation = 1,     // the noise, in degrees, is added to the local Euler angles
        Directional = 2,  // the noise's x times the event's direction is added to the local position
    };

    static void Describe(Type<ShakeTransformEventData>& type);

    ShakeTransformEventData();

    void Init(float amplitude, float frequency, float duration, AnimationCurve blendOverLifetime, Target target);
    /// Plays this preset with no direction.
    void ShakeUp();

    Target target = Target::Position;
    float amplitude = 1;  // world units for position, degrees for rotation
    float frequency = 1;  // noise units per second
    float duration = 1;   // seconds
    bool hasFixedDirection = false;
    glm::vec3 fixedDirection{0, 1, 0};  // a directional event's direction when `hasFixedDirection`
    /// Strength over the event's life, read from 0 (start) to 1 (end). By default it rises steeply
    /// to full strength at a fifth of the life and fades out to nothing at its end.
    AnimationCurve blendOverLifetime;

private:
    friend class ShakeTransform;
    bool curveFaultReported_ = false;
};

/// Shakes the view: sums the live shake events once per frame, late, and writes the sum as its
/// object's local position and rotation, whose resting pose is zero, so that the objects above it
/// never see the shake. The scene's instance takes the shakes that other code starts.
class ShakeTransform : public SingletonMono<ShakeTransform> {
public:
    using Target = ShakeTransformEventData::Target;

    /// One live shake.
    struct ShakeEvent {
        ShakeEvent(ShakeTransformEventData& preset, glm::vec3 direction);

        Target target() const { return data->target; }
        bool IsAlive() const { return timeRemaining > 0; }
        /// Ages the event and moves it through the noise by `deltaTime` seconds.
        void Update(float deltaTime);

        float duration = 0;
        float timeRemaining = 0;
        Ref<ShakeTransformEventData> data;
        glm::vec3 direction{0};
        glm::vec3 noiseOffset{0};  // where the event is in the noise, one coordinate per channel
        glm::vec3 noise{0};        // this frame's offset
    };

    /// Starts a shake from `data` on the scene's instance; `direction` matters only to a directional
    /// preset without a fixed direction. A preset without a curve is reported once and not played.
    static void AddShakeEvent(ShakeTransformEventData& data, glm::vec3 direction);
    /// Starts a shake from a preset made now from these values.
    static void AddShakeEvent(float amplitude, float frequency, float duration, AnimationCurve blendOverLifetime,
                              glm::vec3 direction, Target target);

    /// The same, on this instance.
    void _AddShakeEvent(ShakeTransformEventData& data, glm::vec3 direction);
    void _AddShakeEvent(float amplitude, float frequency, float duration, AnimationCurve blendOverLifetime,
                        glm::vec3 direction, Target target);

    const std::vector<ShakeEvent>& shakeEvents() const { return shakeEvents_; }

protected:
    void OnLateFrame() override;

private:
    /// True when the preset can be played; reports one that cannot, once.
    static bool Playable(ShakeTransformEventData& data);
    void ForgetUnusedPresets();

    std::vector<ShakeEvent> shakeEvents_;
    std::vector<std::unique_ptr<ShakeTransformEventData>> madePresets_;  // made by the value form
};

}  // namespace tf
