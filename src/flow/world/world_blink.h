#pragma once

namespace tf {

class Material;
class Renderer;

/// Gives the renderer its own copy of its second material (or of `blinkMat`, when given, in that
/// place) and returns it; nullptr when it has no second material and none is given.
Material* WithOwnSecondMaterial(Renderer& renderer, const Material* blinkMat);

/// The blink clock: steps of `step` seconds since the level loaded.
inline float BlinkSteps(double secondsSinceLoad, float step) {
    return static_cast<float>(secondsSinceLoad / step);
}

/// True in the first step of every `every` steps: the whole part of `t` is a multiple of it.
inline bool IsSweepStep(float t, int every) {
    return static_cast<long long>(t) % every == 0;
}

/// The part of `t` after its whole part.
inline float BlinkFraction(float t) {
    return t - static_cast<float>(static_cast<long long>(t));
}

}  // namespace tf
