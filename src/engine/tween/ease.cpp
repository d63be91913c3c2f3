/*
 * Turns linear progress from 0 to 1 into eased progress, and registers the names of the eases with
 * the codec. Eased settles both ends itself, so the formulas and the helpers above it see only
 * values strictly between 0 and 1. In general an Out curve is the In curve turned around, and an
 * InOut curve joins two half-size pieces at 0.5.
 */
#include "engine/tween/ease.h"

#include "engine/core/codec.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

constexpr float kPi = 3.14159265358979f;

float InPower(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}
// InPower mirrored in time and value: for power 2 and t 0.25 it gives 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float t, int power) {
    return 1 - std::pow(1 - t, static_cast<float>(power));
}
// The factor 2^(p-1) makes the first half end at exactly 0.5, where the second begins. For power
// 2, t 0.25 gives 2 * 0.0625 = 0.125 and t 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPower(float t, int power) {
    const float p = static_cast<float>(power);
    if (t < 0.5f) return std::pow(2.0f, p - 1) * std::pow(t, p);
    return 1 - std::pow(2 - 2 * t, p) / 2;
}

float OutBounce(float t) {
    // Four parabolic arcs, each lower than the one before, meeting the line y = 1 at their ends.
    constexpr float kSpan = 2.75f;
    constexpr float kCurve = 7.5625f;  // kSpan squared, so that the first arc runs from 0 to 1
    if (t < 1 / kSpan) return kCurve * t * t;
    if (t < 2 / kSpan) {
        // Moves t to the middle of the arc, its lowest point at 0.75. At either end the distance
        // is 0.5 / 2.75, which adds 7.5625 * 0.0331 = 0.25 and brings the value to 1. The later
        // arcs work alike with 0.25 and 0.125.
        t -= 1.5f / kSpan;
        return kCurve * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kCurve * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kCurve * t * t + 0.984375f;
}

// The spring of the Elastic eases: a sine of the given period under a falling exponential, shifted
// so that it starts at -1 (with amplitude a it reaches -a * sin(shift) = -1 at time 0).
float Spring(float time, float amplitude, float period) {
    // Needs an amplitude of at least 1, or asin has no result. For amplitude 1 the shift is a
    // quarter of the period.
    const float shift = period / (2 * kPi) * std::asin(1 / amplitude);
    return amplitude * std::pow(2.0f, -10 * time) * std::sin((time - shift) * 2 * kPi / period);
}

}  // namespace

// An amplitude or period of 0 selects the default. Amplitude is the overshoot for Back and the
// swing for Elastic; the other eases ignore it. Back and Elastic leave the range 0 to 1 on the
// way, so callers must not count on it.
float Eased(Ease ease, float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float overshoot = amplitude != 0 ? amplitude : kBackOvershoot;
    // Raised to at least 1 for the asin in Spring.
    const float spring = std::max(1.0f, amplitude);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // Near t = 0 this is about 2^-10, or 0.001, not 0; the early return supplies the exact
            // start.
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : 1 - std::pow(2.0f, 10 - 20 * t) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (1 - t) * (1 - t));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (1 + std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t))) / 2;
        case Ease::InBack:
            // Negative while t is below overshoot / (overshoot + 1). With overshoot 1, t 0.25
            // gives 0.0625 * -0.5 = -0.03125.
            return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + u * u * ((overshoot + 1) * u + overshoot);
        }
        case Ease::InOutBack: {
            // Each half is a Back curve squeezed into half the time, so it needs a larger overshoot
            // to swing out as far.
            const float s = overshoot * 1.525f;
            const float u = 2 * t;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            // Runs from -1 to 0 over the second half. Both halves give 0.5 at the middle, whatever
            // the overshoot.
            const float v = u - 2;
            return (v * v * ((s + 1) * v + s) + 2) / 2;
        }
        case Ease::InElastic: {
            const float p = period != 0 ? period : kElasticPeriod;
            return -Spring(1 - t, spring, p);  // the Out spring played backwards
        }
        case Ease::OutElastic: {
            const float p = period != 0 ? period : kElasticPeriod;
            return Spring(t, spring, p) + 1;
        }
        case Ease::InOutElastic: {
            const float p = period != 0 ? period : kElasticPeriod * 1.5f;
            // Runs from -1 to 1. Spring is -1 at time 0, so both branches meet at 0.5.
            const float u = 2 * t - 1;
            if (u < 0) return -Spring(-u, spring, p) / 2;
            return Spring(u, spring, p) / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that matches no case, which then runs as linear.
    return t;
}

// A new ease needs an entry here as well as a case in Eased; without the case it would run as
// linear.
void RegisterEaseNames() {
    RegisterEnum<Ease>({
        {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
        {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
        {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    });
}

}  // namespace tf
