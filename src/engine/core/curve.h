#pragma once

#include <vector>

namespace tf {

/// One point of an AnimationCurve. Tangents are slopes: value units per time unit.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

/// A value that changes over time, given by keys joined with cubic Hermite segments. Before the first
/// key and after the last, it holds their values.
class AnimationCurve {
public:
    AnimationCurve() = default;

    /// A straight line through (t0, v0) and (t1, v1), held flat outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    /// From (t0, v0) to (t1, v1), starting and ending with zero slope.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// 0 for an empty curve.
    float Evaluate(float time) const;
    /// Inserts the key in time order and returns its index, or -1 (and leaves the curve as it was) if a
    /// key already sits at that time or the time is not finite.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }

    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace tf
