/*
 * Implements the random draws, weighted picks, vector and angle arithmetic, hex colours and
 * transform searches. Uniform draws go through Uniform(), while weighted picks sum their weights,
 * draw once from the pick generator and let WalkWeights turn the result into an index. The helpers
 * that take a non-const number, colour or vector reference write their result into it, and the
 * others return theirs.
 */
#include "framework/extensions/framework_extensions.h"

#include "engine/scene/transform.h"
#include "framework/extensions/vector2z.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tf {
namespace {

constexpr float kMinLength = 0.00001f;  // shorter vectors have no reliable direction

tf::Random& Uniform() {
    return Application::Get().random();
}

// Toward zero, saturating where the value does not fit in 32 bits; NaN gives 0.
int TruncToInt(float f) {
    if (std::isnan(f)) return 0;
    // Both bounds are powers of two, which a float holds exactly. The largest int is not: it would
    // round up to 2147483648, and casting a value that does not fit is undefined.
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// Angles so large that adding 360 no longer changes them are first brought near the range.
constexpr float kLargeAngle = 1e6f;

}  // namespace

namespace detail {

// With weights 1, 3, 2 and a roll of 3.5, the first step leaves 2.5, which is below 3, so index 1
// is picked. The strict comparison keeps a zero weight from being picked by a roll of 0.
int WalkWeights(std::span<const float> weights, float roll) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (roll < weights[i]) return static_cast<int>(i);
        roll -= weights[i];
    }
    // Reached when the roll is not below the sum of the weights, as when all are zero.
    return -1;
}

int PickWeighted(std::span<const float> weights) {
    float total = 0;
    for (float weight : weights) total += weight;
    const float draw = Application::Get().pickRandom().Value();
    return WalkWeights(weights, total * draw);
}

}  // namespace detail

void FrameworkExtensions::Random(float& f) {
    f = Uniform().Range(0.0f, 1.0f);
}
void FrameworkExtensions::Random(float& f, float max) {
    f = Uniform().Range(0.0f, 1.0f) * max;
}
void FrameworkExtensions::Random(float& f, float min, float max) {
    f = Uniform().Range(min, max);
}
void FrameworkExtensions::Random(int& i, int max) {
    i = Uniform().Range(0, max);
}
void FrameworkExtensions::Random(int& i, int min, int max) {
    i = Uniform().Range(min, max);
}
void FrameworkExtensions::Random(Color& c) {
    c.r = Uniform().Range(0.0f, 1.0f);
    c.g = Uniform().Range(0.0f, 1.0f);
    c.b = Uniform().Range(0.0f, 1.0f);
    c.a = 1;
}
void FrameworkExtensions::Random(glm::vec3& v) {
    v.x = Uniform().Range(0.0f, 1.0f);
    v.y = Uniform().Range(0.0f, 1.0f);
    v.z = Uniform().Range(0.0f, 1.0f);
}
void FrameworkExtensions::Random(glm::vec2& v) {
    v.x = Uniform().Range(0.0f, 1.0f);
    v.y = Uniform().Range(0.0f, 1.0f);
}
float FrameworkExtensions::GetRandom(glm::vec2 v) {
    return Uniform().Range(v.x, v.y);
}
float FrameworkExtensions::GetRandomChoice(glm::vec2 v) {
    return Uniform().Range(0.0f, 1.0f) >= 0.5f ? v.x : v.y;
}
void FrameworkExtensions::MixRandom(glm::vec3& me, glm::vec3 a, glm::vec3 b) {
    const float x = Uniform().Range(a.x, b.x);
    const float y = Uniform().Range(a.y, b.y);
    const float z = Uniform().Range(a.z, b.z);
    me = {x, y, z};
}

int FrameworkExtensions::GetRandom(const std::vector<float>& vals) {
    if (vals.empty()) return -1;
    // A failed pick becomes index 0, which leaves -1 to mean an empty input alone.
    return std::max(detail::PickWeighted(vals), 0);
}

float FrameworkExtensions::GetRandomArg(const std::vector<float>& vals) {
    if (vals.empty()) return -1;
    const int picked = detail::PickWeighted(vals);
    return picked < 0 ? 0.0f : vals[static_cast<std::size_t>(picked)];
}

glm::vec3 FrameworkExtensions::Set(glm::vec3 obj, const Vector2z& v) {
    return {v.x, obj.y, v.z};
}

glm::vec2 FrameworkExtensions::SetLength(glm::vec2 v, float L) {
    const float length = glm::length(v);
    // Testing the length first avoids dividing by zero. For (3, 4) and L = 10 the factor is 10 /
    // 5, giving (6, 8).
    return length > kMinLength ? v * (L / length) : v;
}
glm::vec3 FrameworkExtensions::SetLength(glm::vec3 v, float L) {
    const float length = glm::length(v);
    return length > kMinLength ? v * (L / length) : v;
}
glm::vec2 FrameworkExtensions::IncLength(glm::vec2 v, float dL) {
    const float length = glm::length(v);
    // For (3, 4) and dL = 5 the factor is 10 / 5, giving (6, 8). A dL below minus the length makes
    // the factor negative and turns the vector round.
    return length > kMinLength ? v * ((length + dL) / length) : v;
}
glm::vec3 FrameworkExtensions::IncLength(glm::vec3 v, float dL) {
    const float length = glm::length(v);
    return length > kMinLength ? v * ((length + dL) / length) : v;
}

glm::vec2 FrameworkExtensions::ToVector2(const Vector2z& v) {
    return {v.x, v.z};
}

float FrameworkExtensions::Fraction(float f) {
    return f - static_cast<float>(TruncToInt(f));
}
int FrameworkExtensions::Whole(float f) {
    return TruncToInt(f);
}
bool FrameworkExtensions::InBetween(float f, float a, float b) {
    return (a <= f && f <= b) || (b <= f && f <= a);
}
void FrameworkExtensions::Lerp(float& f, float tar, float step) {
    // The clamp keeps f from passing the target: from 10 towards 20, a step of 0.25 gives 12.5 and
    // a step of 3 gives 20.
    f = f + (tar - f) * std::clamp(step, 0.0f, 1.0f);
}
void FrameworkExtensions::Lerp(float& f, float a, float tar, float t) {
    f = a + (tar - a) * std::clamp(t, 0.0f, 1.0f);
}

void FrameworkExtensions::To180Deg(float& ang) {
    if (!std::isfinite(ang)) return;  // no number of turns would bring it into range
    // The remainder keeps its sign and is smaller than a full turn, so the loops below then have
    // little left to do.
    if (std::fabs(ang) > kLargeAngle) ang = std::fmod(ang, 360.0f);
    while (ang > 180.01f) ang -= 360;
    // -190 becomes 170. The accepted range spans one turn, so the inner loop catches a sum that
    // rounding puts just over the top.
    while (ang < -179.99f) {
        ang += 360;
        while (ang > 180.01f) ang -= 360;
    }
}
// Both ends of the range are left alone, so 720 ends at 360 and not at 0, while -90 becomes 270.
void FrameworkExtensions::To360Deg(float& ang) {
    if (!std::isfinite(ang)) return;
    if (std::fabs(ang) > kLargeAngle) ang = std::fmod(ang, 360.0f);
    while (ang < 0) ang += 360;
    while (ang > 360) ang -= 360;
}

std::string FrameworkExtensions::ByteToHexString(std::uint8_t b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The high four bits come first: 0x3F gives "3F".
    return {kDigits[b >> 4], kDigits[b & 0xF]};
}

std::string FrameworkExtensions::ToHex(const Color& c) {
    // Channels outside 0 to 1 wrap instead of clamping: 0.5 gives 127, but 1.5 gives 382, whose
    // low 8 bits are 126.
    auto channel = [](float value) { return static_cast<std::uint8_t>(TruncToInt(value * 255) & 0xFF); };
    return ByteToHexString(channel(c.r)) + ByteToHexString(channel(c.g)) + ByteToHexString(channel(c.b)) +
           ByteToHexString(channel(c.a));
}

std::string FrameworkExtensions::GetPath(const Transform& transform) {
    // Recursion climbs to the root first and each level appends its own name on the way back.
    const std::string own = "/" + transform.object().name();
    return transform.parent() ? GetPath(*transform.parent()) + own : own;
}

Transform* FrameworkExtensions::FindDeep(Transform& transform, std::string_view id) {
    if (transform.object().name() == id) return &transform;
    // A match deep under the first child wins over the second child itself, which matters when
    // names repeat.
    for (std::size_t i = 0; i < transform.childCount(); ++i)
        if (Transform* found = FindDeep(transform.GetChild(i), id)) return found;
    return nullptr;
}

}  // namespace tf
