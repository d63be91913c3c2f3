/*
 * Fades a lamp's colour from a random hue back to grey: StartFlash sets the strength to full,
 * UpdateLights lowers it and GetColor turns what is left into a blend.
 */
#include "framework/rendering/lamp.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/random.h"
#include "engine/core/type.h"

#include <algorithm>

namespace tf {
namespace {

constexpr float kFadePerSecond = 0.5f;
constexpr float kShiningAbove = 0.001f;
constexpr float kLeastTurn = 0.2f;  // of a full turn of hue
constexpr float kTurnRange = 0.7f;

}  // namespace

void Lamp::Describe(Type<Lamp>& type) {
    type.Field("inSingleton", &Lamp::inSingleton);
    type.Field("colorHue", &Lamp::colorHue);
    type.Field("activatedPower", &Lamp::activatedPower);
}

void Lamp::StartFlash() {
    activatedPower = 1;
    colorHue += Application::Get().random().Value() * kTurnRange + kLeastTurn;
    // One subtraction is enough: 0.8 plus a turn of 0.9 gives 1.7, which becomes 0.7.
    if (colorHue > 1) colorHue -= 1;
}

void Lamp::UpdateLights(float deltaTime) {
    activatedPower = std::max(activatedPower - kFadePerSecond * deltaTime, 0.0f);
}

bool Lamp::isShining() const {
    return activatedPower > kShiningAbove;
}

Color Lamp::GetColor() const {
    // The last trace of strength is cut off, so a faded lamp is exactly neutral.
    if (!isShining()) return neutral;
    return LerpUnclamped(neutral, Color::HSVToRGB(colorHue, 1, 1), activatedPower);
}

void SingletonLampUpdater::_AddLamp(std::shared_ptr<Lamp> l) {
    // Compares pointers, so two lamps with equal values are both kept.
    if (std::find(lamps.begin(), lamps.end(), l) == lamps.end()) lamps.push_back(std::move(l));
}

}  // namespace tf
