/*
 * Plays shakes by turning smooth noise into offsets of a transform. A shake starts from a preset,
 * either a given one or one made on the spot from plain values, and becomes a ShakeEvent in the
 * instance's list. Each late frame ages the events, sums their noise into a position and a
 * rotation, and drops the finished ones. Events only refer to their presets, so the component owns
 * those it made itself until no event uses them.
 */
#include "framework/rendering/shake_transform.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/fault.h"
#include "engine/core/noise.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/scene/transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <numbers>

namespace tf {
namespace {

// Events started together begin at different places of the noise, so that they do not move alike.
constexpr float kNoiseSpread = 32;

}  // namespace

void ShakeTransformEventData::Describe(Type<ShakeTransformEventData>& type) {
    type.Field("target", &ShakeTransformEventData::target);
    type.Field("amplitude", &ShakeTransformEventData::amplitude);
    type.Field("frequency", &ShakeTransformEventData::frequency);
    type.Field("duration", &ShakeTransformEventData::duration);
    type.Field("hasFixedDirection", &ShakeTransformEventData::hasFixedDirection);
    type.Field("fixedDirection", &ShakeTransformEventData::fixedDirection);
    type.Field("blendOverLifetime", &ShakeTransformEventData::blendOverLifetime);
    type.Action("ShakeUp", &ShakeTransformEventData::ShakeUp);
}

// With these keys a shake of 2 seconds is at full strength after 0.4 seconds.
ShakeTransformEventData::ShakeTransformEventData() {
    blendOverLifetime.AddKey(Keyframe{0, 0, 0, 4 * std::numbers::pi_v<float>});
    blendOverLifetime.AddKey(Keyframe{0.2f, 1, 0, 0});
    blendOverLifetime.AddKey(Keyframe{1, 0, 0, 0});
}

void ShakeTransformEventData::Init(float newAmplitude, float newFrequency, float newDuration, AnimationCurve curve,
                                   Target newTarget) {
    amplitude = newAmplitude;
    frequency = newFrequency;
    duration = newDuration;
    blendOverLifetime = std::move(curve);
    target = newTarget;
}

// The zero direction means that a directional preset moves nothing here unless it has a fixed
// direction.
void ShakeTransformEventData::ShakeUp() {
    ShakeTransform::AddShakeEvent(*this, glm::vec3(0));
}

// The duration is copied, so changing the preset's later does not alter a running shake;
// amplitude, frequency, curve and target are read from the preset on every frame and do.
ShakeTransform::ShakeEvent::ShakeEvent(ShakeTransformEventData& preset, glm::vec3 givenDirection)
    : duration(preset.duration),
      timeRemaining(preset.duration),
      data(preset),
      direction(preset.hasFixedDirection ? preset.fixedDirection : givenDirection) {
    Random& random = Application::Get().random();
    noiseOffset.x = random.Range(0.0f, kNoiseSpread);
    noiseOffset.y = random.Range(0.0f, kNoiseSpread);
    noiseOffset.z = random.Range(0.0f, kNoiseSpread);
}

// Reads the preset without a check, so the caller must first make sure that it still exists.
void ShakeTransform::ShakeEvent::Update(float deltaTime) {
    timeRemaining -= deltaTime;
    noiseOffset += glm::vec3(data->frequency * deltaTime);
    // The second coordinate keeps the three channels apart.
    noise = glm::vec3(PerlinNoise(noiseOffset.x, 0), PerlinNoise(noiseOffset.y, 1), PerlinNoise(noiseOffset.z, 2));
    // Centres the noise on zero so that the shake goes both ways: a sample of 0.75 at amplitude 2
    // gives 0.5, one of 0.25 gives -0.5.
    noise -= glm::vec3(0.5f);
    noise *= data->amplitude;
    // With a duration of 2 and 1.5 left the age is 0.25. A duration of zero counts as the end of
    // life, which avoids dividing by it; on the last frame the age can pass 1, as the time left
    // may fall below zero.
    const float age = duration > 0 ? 1 - timeRemaining / duration : 1;
    noise *= data->blendOverLifetime.Evaluate(age);
}

bool ShakeTransform::Playable(ShakeTransformEventData& data) {
    if (!data.blendOverLifetime.keys().empty()) return true;
    if (!data.curveFaultReported_) {
        // The mark stays on the preset, so a shake that is started again and again does not repeat
        // the report.
        data.curveFaultReported_ = true;
        faults::Report("ShakeTransform", fmt::format("the shake preset \"{}\" has no blendOverLifetime curve, so its "
                                                     "shakes are dropped",
                                                     data.name()));
    }
    return false;
}

void ShakeTransform::AddShakeEvent(ShakeTransformEventData& data, glm::vec3 direction) {
    instance()->_AddShakeEvent(data, direction);
}

void ShakeTransform::AddShakeEvent(float amplitude, float frequency, float duration, AnimationCurve blendOverLifetime,
                                   glm::vec3 direction, Target target) {
    instance()->_AddShakeEvent(amplitude, frequency, duration, std::move(blendOverLifetime), direction, target);
}

void ShakeTransform::_AddShakeEvent(ShakeTransformEventData& data, glm::vec3 direction) {
    if (!Playable(data)) return;
    shakeEvents_.emplace_back(data, direction);
}

void ShakeTransform::_AddShakeEvent(float amplitude, float frequency, float duration, AnimationCurve blendOverLifetime,
                                    glm::vec3 direction, Target target) {
    auto made = std::make_unique<ShakeTransformEventData>();
    made->SetName("Shake");
    made->Init(amplitude, frequency, duration, std::move(blendOverLifetime), target);
    // Taken before the pointer moves into the list; the preset itself stays where it is, so the
    // reference holds.
    ShakeTransformEventData& preset = *made;
    madePresets_.push_back(std::move(made));
    _AddShakeEvent(preset, direction);
    // If the preset was refused for its empty curve, no event refers to it and this removes it
    // again at once.
    ForgetUnusedPresets();
}

void ShakeTransform::OnLateFrame() {
    glm::vec3 position(0), rotation(0);
    const float deltaTime = Time::deltaTime();
    bool removed = false;
    // From the last event to the first, so that removing one moves none still to be walked.
    for (std::size_t i = shakeEvents_.size(); i-- > 0;) {
        ShakeEvent& event = shakeEvents_[i];
        ShakeTransformEventData* data = event.data.get();
        // The preset may have gone or lost its curve since the shake began, so both are tested
        // before Update and target() read it.
        if (!data || !Playable(*data)) {
            shakeEvents_.erase(shakeEvents_.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            continue;
        }
        event.Update(deltaTime);
        switch (event.target()) {
            case Target::Position:
                position += event.noise;
                break;
            case Target::Rotation:
                rotation += event.noise;
                break;
            case Target::Directional:
                position += event.noise.x * event.direction;
                break;
        }
        // Tested after the noise is added, so an event still counts in the frame in which it ends,
        // and one of zero duration gets a single frame.
        if (!event.IsAlive()) {
            shakeEvents_.erase(shakeEvents_.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    // Written even when no event is left: the sums are then zero, which brings the object back to
    // rest.
    transform().SetLocalPosition(position);
    transform().SetLocalEulerAngles(rotation);
    // Waits until the walk is over, when the list of events shows which presets are still in use.
    if (removed) ForgetUnusedPresets();
}

void ShakeTransform::ForgetUnusedPresets() {
    std::erase_if(madePresets_, [&](const std::unique_ptr<ShakeTransformEventData>& preset) {
        return std::none_of(shakeEvents_.begin(), shakeEvents_.end(),
                            [&](const ShakeEvent& event) { return event.data.get() == preset.get(); });
    });
}

}  // namespace tf
