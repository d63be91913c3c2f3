#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace tf {

/// A linear RGBA colour with components nominally in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    /// Parses "#RRGGBB" or "#RRGGBBAA" (hex digits in either case). Throws std::invalid_argument with
    /// a message that quotes the text and says what was expected.
    static Color Hex(std::string_view text);
    /// h, s and v in [0, 1]; the hue wraps round. Alpha is 1.
    static Color HSVToRGB(float h, float s, float v);
    /// Returns (h, s, v), each in [0, 1].
    static glm::vec3 RGBToHSV(const Color& color);

    /// "#RRGGBB" when opaque, "#RRGGBBAA" otherwise; components are clamped to [0, 1] first.
    std::string ToHex() const;
    constexpr glm::vec4 ToVec4() const { return glm::vec4(r, g, b, a); }
    /// Perceived brightness (ITU-R BT.601 weights).
    constexpr float Gray() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    constexpr bool operator==(const Color&) const = default;

    static const Color kWhite, kBlack, kClear, kGray, kRed, kGreen, kBlue, kYellow, kCyan, kMagenta;
};

inline constexpr Color Color::kWhite{1, 1, 1, 1};
inline constexpr Color Color::kBlack{0, 0, 0, 1};
inline constexpr Color Color::kClear{0, 0, 0, 0};
inline constexpr Color Color::kGray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::kRed{1, 0, 0, 1};
inline constexpr Color Color::kGreen{0, 1, 0, 1};
inline constexpr Color Color::kBlue{0, 0, 1, 1};
inline constexpr Color Color::kYellow{1, 0.92f, 0.016f, 1};
inline constexpr Color Color::kCyan{0, 1, 1, 1};
inline constexpr Color Color::kMagenta{1, 0, 1, 1};

constexpr Color operator*(const Color& c, float s) {
    return Color(c.r * s, c.g * s, c.b * s, c.a * s);
}
constexpr Color operator*(float s, const Color& c) {
    return c * s;
}
constexpr Color operator*(const Color& x, const Color& y) {
    return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a);
}

/// All four components; t is clamped to [0, 1].
Color Lerp(const Color& from, const Color& to, float t);
Color LerpUnclamped(const Color& from, const Color& to, float t);

}  // namespace tf
