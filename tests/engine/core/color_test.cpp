/*
 * Pins down the Color type by value: hex text in both directions, HSV conversion, arithmetic,
 * interpolation and perceived brightness. Most tests walk a table or list of inputs and compare
 * against hand-computed channels, exactly where EXPECT_EQ is used and within a tolerance where
 * ExpectColorNear or EXPECT_NEAR is. Each test builds its own values, so none depends on another
 * having run.
 */
#include <gtest/gtest.h>

#include "support/expect.h"

#include <stdexcept>
#include <string>

#include "engine/core/color.h"

namespace tf {
namespace {

using testing::ExpectColorNear;

TEST(Color, HexParsesSixAndEightDigits) {
    EXPECT_EQ(Color::Hex("#E9E2D3"), Color(0xE9 / 255.0f, 0xE2 / 255.0f, 0xD3 / 255.0f, 1));
    EXPECT_EQ(Color::Hex("#e9e2d3"), Color::Hex("#E9E2D3"));
    EXPECT_EQ(Color::Hex("#FF000080"), Color(1, 0, 0, 0x80 / 255.0f));
    EXPECT_EQ(Color::Hex("#00000000"), Color::kClear);
    EXPECT_EQ(Color::Hex("#FFFFFF"), Color::kWhite);
}

TEST(Color, HexRejectsBadTextWithAMessageThatQuotesIt) {
    // Covers empty text, a lone hash, a missing hash, 5, 7 and 9 digits, letters outside A to F,
    // and a space at either end. "#12345z" is wrong only in its last digit, so a parser that stops
    // early would accept it.
    const char* bad[] = {"",           "#",       "E9E2D3",   "#E9E2D",   "#E9E2D3F",
                         "#E9E2D3FF0", "#GG0000", "#E9E2D3 ", " #E9E2D3", "#12345z"};
    for (const char* text : bad) {
        try {
            Color::Hex(text);
            // Reached only when Hex returned normally. The failure is not fatal, so the remaining
            // texts are still tried.
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const std::invalid_argument& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(std::string("\"") + text + "\""), std::string::npos) << message;
            EXPECT_NE(message.find("#RRGGBB"), std::string::npos) << message;
        }
    }
}

TEST(Color, ToHexRoundTripsAndClamps) {
    // The text must come back unchanged, so entries are in upper case and have eight digits only
    // when alpha is below FF.
    for (const char* text : {"#E9E2D3", "#7FA6B8", "#000000", "#FFFFFF", "#3FB68B80", "#01020300"}) {
        EXPECT_EQ(Color::Hex(text).ToHex(), text);
    }
    // 2 clamps to FF and -1 to 00, while 0.5 * 255 = 127.5 rounds up to 80. Alpha 1 adds no
    // digits.
    EXPECT_EQ(Color(2, -1, 0.5f, 1).ToHex(), "#FF0080");
    EXPECT_EQ(Color(0, 0, 0, 0.5f).ToHex(), "#00000080");
}

TEST(Color, HsvConversions) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Hue is a fraction of a turn, not degrees. For (0.9, 0.25, 0.4) the largest channel is 0.4
    // and the smallest 0.4 * (1 - 0.25) = 0.3; 0.9 * 6 = 5.4 lies between magenta and red, so blue
    // is 0.3 + 0.1 * 0.6 = 0.36. Grey and black have no hue of their own, and RGBToHSV must report
    // 0 for them.
    const Case cases[] = {
        {0, 1, 1, Color::kRed},
        {1 / 3.0f, 1, 1, Color::kGreen},
        {2 / 3.0f, 1, 1, Color::kBlue},
        {1 / 6.0f, 1, 1, Color(1, 1, 0)},
        {0.5f, 0.5f, 0.8f, Color(0.4f, 0.8f, 0.8f)},
        {0.9f, 0.25f, 0.4f, Color(0.4f, 0.3f, 0.36f)},
        {0, 0, 0.5f, Color(0.5f, 0.5f, 0.5f)},
        {0, 0, 0, Color::kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hsv (" << c.h << ", " << c.s << ", " << c.v << ")");
        ExpectColorNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
        glm::vec3 hsv = Color::RGBToHSV(c.rgb);
        EXPECT_NEAR(hsv.x, c.h, 1e-5f);
        EXPECT_NEAR(hsv.y, c.s, 1e-5f);
        EXPECT_NEAR(hsv.z, c.v, 1e-5f);
    }
    ExpectColorNear(Color::HSVToRGB(1, 1, 1), Color::kRed);  // hue wraps
    ExpectColorNear(Color::HSVToRGB(1.5f, 1, 1), Color::HSVToRGB(0.5f, 1, 1));
}

TEST(Color, ArithmeticLerpAndConversions) {
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 1) * 0.5f, Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(2.0f * Color(0.25f, 0.5f, 0, 0.5f), Color(0.5f, 1, 0, 1));
    EXPECT_EQ(Color(0.5f, 1, 0.25f, 0.5f) * Color(0.5f, 0.5f, 1, 0), Color(0.25f, 0.5f, 0.25f, 0));

    ExpectColorNear(Lerp(Color::kBlack, Color::kWhite, 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
    // Lerp limits t = 3 to 1 and so stops at red, whereas LerpUnclamped with t = 2 doubles the
    // distance from clear.
    ExpectColorNear(Lerp(Color::kClear, Color::kRed, 3), Color::kRed);
    ExpectColorNear(LerpUnclamped(Color::kClear, Color(0.5f, 0, 0, 0.5f), 2), Color(1, 0, 0, 1));

    EXPECT_NEAR(Color::kWhite.Gray(), 1, 1e-5f);
    EXPECT_NEAR(Color::kGreen.Gray(), 0.587f, 1e-5f);
    EXPECT_GT(Color::kGreen.Gray(), Color::kRed.Gray());
    EXPECT_GT(Color::kRed.Gray(), Color::kBlue.Gray());

    Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(Color(c.ToVec4()), c);
    EXPECT_EQ(c.ToVec4(), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(Color(), Color(0, 0, 0, 1));
    EXPECT_EQ(Color(1, 1, 1).a, 1);
}

}  // namespace
}  // namespace tf
