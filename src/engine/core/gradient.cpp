/*
 * Samples separately keyed colour and alpha at t and joins them. SetKeys sorts both lists, which
 * the binary search in Locate needs, and Sample blends or steps between the neighbours found.
 */
#include "engine/core/gradient.h"

#include <algorithm>

#include "engine/core/math.h"

namespace tf {

namespace {

// Finds where t falls among keys sorted by time: the key at or after t, and how far t is towards it
// from the one before (1 when t is past the last key or before the first).
template <typename Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float t) {
    auto next = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float time) { return k.time < time; });
    if (next == keys.begin()) return {0, 1.0f};
    if (next == keys.end()) return {keys.size() - 1, 1.0f};
    const Key& before = *(next - 1);
    float span = next->time - before.time;
    float fraction = span > 0 ? (t - before.time) / span : 1.0f;
    return {static_cast<size_t>(next - keys.begin()), fraction};
}

// Needs at least one key, which Evaluate checks. With keys at 0.2 and 0.6, t = 0.3 gives index 1
// and fraction 0.25: Blend goes a quarter of the way, Fixed returns the key at 0.6.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get) {
    auto [index, fraction] = Locate(keys, t);
    // Index 0 has no key before it to blend from.
    if (mode == GradientMode::Fixed || index == 0 || fraction >= 1.0f) return get(keys[index]);
    return LerpUnclamped(get(keys[index - 1]), get(keys[index]), fraction);
}

// Stable, so keys sharing a time keep their given order and form a hard step: the first ends the
// stretch before, the last starts the one after.
template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : mode_(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    SortByTime(colorKeys_);
    SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float t) const {
    Color result = Color::kWhite;
    if (!colorKeys_.empty()) {
        result =
            Sample<GradientColorKey, Color>(colorKeys_, t, mode_, [](const GradientColorKey& k) { return k.color; });
        // Drops the alpha that came with the colour keys.
        result.a = 1;
    }
    if (!alphaKeys_.empty()) {
        result.a =
            Sample<GradientAlphaKey, float>(alphaKeys_, t, mode_, [](const GradientAlphaKey& k) { return k.alpha; });
    }
    return result;
}

}  // namespace tf
