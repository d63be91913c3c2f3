/*
 * Builds keyframe curves and samples them. Every key enters through AddKey, which keeps times
 * finite, sorted and distinct; Evaluate depends on that for its binary search and its division by
 * the segment length.
 */
#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>

namespace tf {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With equal times the slope is 0 and AddKey refuses the second key, so the curve holds v0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    AnimationCurve curve;
    curve.AddKey(Keyframe{t0, v0, slope, slope});
    curve.AddKey(Keyframe{t1, v1, slope, slope});
    return curve;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    AnimationCurve curve;
    curve.AddKey(t0, value);
    curve.AddKey(t1, value);
    return curve;
}

// Keys added without tangents get zero slopes, so a quarter of the way from 0 to 1 the value is
// 0.15625.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve curve;
    curve.AddKey(t0, v0);
    curve.AddKey(t1, v1);
    return curve;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // A NaN time compares false with everything and would break the sort order.
    if (!std::isfinite(key.time)) return -1;
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != keys_.end() && at->time == key.time) return -1;
    // Insert first: the insertion may move the keys, so begin() must be read after it.
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Keys are strictly increasing in time, so the segment has a positive length.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float span = k1.time - k0.time;
    float s = (time - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are per unit of time but s runs from 0 to 1, so span rescales them.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace tf
