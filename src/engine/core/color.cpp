/*
 * Converts colours between float channels, hex text and hue-saturation-value, and blends them. Hex
 * checks the whole text before decoding, so its decoding loop need not test HexDigit for -1. Both
 * HSV directions measure hue in sixths of a turn and rely on Repeat to wrap it.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/math.h"

namespace tf {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Rounds to nearest, so a byte parsed as k / 255 prints as k again; 0.5 becomes 127.5 and then
// 128.
int ToByte(float component) {
    return static_cast<int>(std::lround(Clamp01(component) * 255.0f));
}

}  // namespace

Color Color::Hex(std::string_view text) {
    auto fail = [&](std::string_view why) {
        return std::invalid_argument(
            fmt::format("colour \"{}\" {}; expected '#' and 6 or 8 hex digits (#RRGGBB or #RRGGBBAA)", text, why));
    };
    if (text.empty() || text[0] != '#') throw fail("does not start with '#'");
    std::string_view digits = text.substr(1);
    if (digits.size() != 6 && digits.size() != 8) throw fail(fmt::format("has {} digits", digits.size()));
    for (size_t i = 0; i < digits.size(); ++i) {
        if (HexDigit(digits[i]) < 0) throw fail(fmt::format("has '{}', which is not a hex digit", digits[i]));
    }
    // Alpha starts at 1, so six digits leave the colour opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < digits.size(); i += 2) {
        channels[i / 2] = static_cast<float>(HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1])) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex() const {
    int alpha = ToByte(a);
    // Compares the rounded byte, so an alpha of 0.999 also counts as opaque.
    if (alpha == 255) return fmt::format("#{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), alpha);
}

Color Color::HSVToRGB(float h, float s, float v) {
    h = Repeat(h, 1) * 6;
    // Repeat can return its full length: a tiny negative hue rounds to 1, giving 6 here. That
    // would reach the default case and turn red into magenta.
    if (h >= 6) h = 0;
    int sector = static_cast<int>(h);
    float f = h - static_cast<float>(sector);
    float p = v * (1 - s);
    // Across a sector q falls from v to p while t rises from p to v. Hue 0.25 gives h = 1.5,
    // sector 1 and f = 0.5, so full s and v yield (0.5, 1, 0).
    float q = v * (1 - s * f);
    float t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return Color(v, t, p);
        case 1:
            return Color(q, v, p);
        case 2:
            return Color(p, v, t);
        case 3:
            return Color(p, q, v);
        case 4:
            return Color(t, p, v);
        default:
            return Color(v, p, q);
    }
}

glm::vec3 Color::RGBToHSV(const Color& color) {
    float max = std::max({color.r, color.g, color.b});
    float min = std::min({color.r, color.g, color.b});
    float range = max - min;
    float s = max > 0 ? range / max : 0;
    float h = 0;
    if (range > 0) {
        // The strongest channel sets the base (0, 2 or 4) and the other two shift it by at most 1
        // either way. (1, 0, 0.5) gives -0.5, which wraps to about 0.917.
        if (max == color.r) {
            h = (color.g - color.b) / range;
        } else if (max == color.g) {
            h = 2 + (color.b - color.r) / range;
        } else {
            h = 4 + (color.r - color.g) / range;
        }
        h = Repeat(h / 6, 1);
        if (h >= 1) h = 0;
    }
    return glm::vec3(h, s, max);
}

Color Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Color LerpUnclamped(const Color& from, const Color& to, float t) {
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t);
}

}  // namespace tf
