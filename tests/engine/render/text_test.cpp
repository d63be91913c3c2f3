/*
 * Checks text from glyph lookup to finished pixels, and a sprite rasterised from an SVG file. The
 * first two tests ask the default font for layouts and inspect quads, atlas pages and line sizes
 * without drawing a scene. The last two put a component in a scene, draw it and count or sample
 * pixels. The letters tested need installed fonts that cover both Latin and Chinese.
 */
#include "engine/render/font.h"
#include "engine/render/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tf {
namespace {

using testing::Near;
using testing::Pixel;

class Text : public testing::RenderTest {};

TEST_F(Text, LatinAndChineseLettersAreAllFoundAndDrawnIntoTheAtlas) {
    Font& font = Font::Default();
    for (std::string_view text : {"Heavy white type 123", "不可阻挡!!!", "钞票不足!", "目标 3"}) {
        // Decode turns the UTF-8 bytes into code points, so a Chinese letter of three bytes is
        // looked up once, as one glyph.
        for (char32_t c : Font::Decode(text)) EXPECT_TRUE(font.HasGlyph(c)) << "U+" << std::hex << static_cast<int>(c);
        TextStyle style;
        style.size = 40;
        style.outlineWidth = 3;
        const TextLayout layout = font.Layout(text, style);
        EXPECT_TRUE(layout.missing.empty()) << text;
        // Every visible letter has an outline quad and a fill quad with ink in the atlas.
        std::size_t visible = 0;
        for (char32_t c : Font::Decode(text)) visible += c != U' ' ? 1 : 0;
        // Spaces get no quads. \"目标 3\" has three visible letters and so six quads. This is an
        // ASSERT because the loop below would prove little on a layout of the wrong length.
        ASSERT_EQ(layout.glyphs.size(), visible * 2) << text;
        for (const PlacedGlyph& glyph : layout.glyphs) {
            const Image& atlas = font.pages().at(static_cast<std::size_t>(glyph.page))->image();
            const int x0 = static_cast<int>(glyph.uvMin.x * static_cast<float>(atlas.width));
            const int x1 = static_cast<int>(glyph.uvMax.x * static_cast<float>(atlas.width));
            // Texture v runs upwards and image rows run downwards, so the top row comes from
            // uvMax.y and the bottom one from uvMin.y. A uvMax.y of 1 gives row 0.
            const int y0 = static_cast<int>((1 - glyph.uvMax.y) * static_cast<float>(atlas.height));
            const int y1 = static_cast<int>((1 - glyph.uvMin.y) * static_cast<float>(atlas.height));
            int ink = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    ink = std::max<int>(
                        ink, atlas.rgba[static_cast<std::size_t>(y) * atlas.width + static_cast<std::size_t>(x)]);
            // The strongest value in the quad must come close to the full 255. An empty atlas cell
            // would leave ink at 0, even if the layout itself looked right.
            EXPECT_GT(ink, 200) << "U+" << std::hex << static_cast<int>(glyph.codepoint);
        }
    }
    EXPECT_FALSE(font.HasGlyph(U'\U0001F9FF')) << "a letter no installed font has";
    // The unknown letter stands between two known ones: exactly one entry is reported missing, and
    // the layout still returns instead of failing.
    const TextLayout odd = font.Layout("a\U0001F9FFb", TextStyle{});
    ASSERT_EQ(odd.missing.size(), 1u);
}

TEST_F(Text, LinesWrapAtWordsOrAnywhereInChineseAndBestFitFillsTheBox) {
    Font& font = Font::Default();
    TextStyle style;
    style.size = 30;
    const float oneLine = font.Measure("go on go on go on", style).x;
    // Just over half the unwrapped width leaves room for about half the words, which makes two
    // lines and not three.
    style.maxWidth = oneLine * 0.55f;
    const TextLayout wrapped = font.Layout("go on go on go on", style);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    for (const auto& line : wrapped.lines) EXPECT_LE(line.width, style.maxWidth);
    // \"go on go \" fills indexes 0 to 8, so the second line begins with the \"on\" at 9. The
    // space at the break belongs to neither line's start.
    EXPECT_EQ(wrapped.lines[1].begin, 9u) << "the second line starts at a word";
    // This text has no spaces, so it can reach three lines only if breaks are allowed between
    // letters.
    const TextLayout chinese = font.Layout("不可阻挡不可阻挡", TextStyle{30, 1, TextAlignment::Left, 70});
    EXPECT_GE(chinese.lines.size(), 3u);
    const TextLayout explicitLines = font.Layout("one\ntwo", TextStyle{});
    EXPECT_EQ(explicitLines.lines.size(), 2u);
    EXPECT_FLOAT_EQ(explicitLines.size.y, 2 * 32.0f);

    const glm::vec2 box(200, 60);
    // The search runs between sizes 10 and 80. The checks below lay the text out again with the
    // box's width as the wrap limit, once at the size found and once at one more.
    const float best = font.BestFit("Contract completed", TextStyle{}, box, 10, 80);
    TextStyle fitted;
    fitted.size = best;
    fitted.maxWidth = box.x;
    EXPECT_LE(font.Layout("Contract completed", fitted).size.y, box.y);
    fitted.size = best + 1;
    const TextLayout bigger = font.Layout("Contract completed", fitted);
    float widest = 0;
    // Height alone is not enough: a single word too long for the box cannot be helped by wrapping
    // at words, and shows up only as a line that is too wide.
    for (const auto& line : bigger.lines) widest = std::max(widest, line.width);
    EXPECT_TRUE(bigger.size.y > box.y || widest > box.x) << "one size more would not fit";
}

TEST_F(Text, TextMeshDrawsOutlinedLettersInTheWorld) {
    MakeCamera({0, 0, -5}, {0, 0, 1}, Color(0, 0, 1, 1));
    SceneObject& label = Make("Label");
    TextMesh& text = label.Add<TextMesh>();
    text.text = "不可阻挡!!!";
    text.fontSize = 64;
    text.characterSize = 0.5f;
    text.color = Color::kWhite;
    text.outlineWidth = 4;
    text.outlineColor = Color(0, 0, 0, 1);
    const Image image = Draw();
    EXPECT_TRUE(text.missingGlyphs().empty());
    int white = 0, black = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::ivec4 p = Pixel(image, x, y);
            // The limits at 220 and 30 count only nearly pure pixels. Blended edges fall in
            // neither group, nor does the blue background, whose blue is too high for black and
            // whose red is too low for white.
            white += p.x > 220 && p.y > 220 && p.z > 220 ? 1 : 0;
            black += p.x < 30 && p.y < 30 && p.z < 30 ? 1 : 0;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 20) << "the outline shows";
    EXPECT_TRUE(Near(Pixel(image, 0, 0), Color(0, 0, 1, 1)));
}

TEST_F(Text, SpriteFromSvgIsDrawnAtItsPixelSize) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tf_test_disc.svg";
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before the sprite needs it.
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                        << R"(<circle cx="5" cy="5" r="5" fill="#FF0000"/></svg>)";
    Sprite& sprite = Resources::Make<Sprite>(nullptr);
    sprite.file = file.string();
    sprite.pixelSize = {64, 64};
    sprite.pixelsPerUnit = 32;  // two units across
    // The size follows pixelSize and not the 10 by 10 that the SVG declares.
    EXPECT_EQ(sprite.size(), glm::vec2(64, 64));
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 1});
    camera.orthographic = true;
    camera.orthographicSize = 2;  // four units tall: the sprite covers half the height
    SpriteRenderer& renderer = Make("Disc").Add<SpriteRenderer>();
    renderer.sprite = Ref<Sprite>(sprite);
    const Image image = Draw();
    EXPECT_TRUE(Near(Pixel(image, image.width / 2, image.height / 2), Color(1, 0, 0, 1), 12));
    EXPECT_TRUE(Near(Pixel(image, 2, 2), Color(0, 0, 1, 1)));
    const int across = testing::CountInColumn(image, image.width / 2, Color(1, 0, 0, 1), 60);
    // The disc is 64 / 32 = 2 units across in a view 4 units tall, so its red column is half the
    // image height, give or take 3 pixels for soft edges.
    EXPECT_NEAR(across, image.height / 2, 3);
    // Only alpha is zero, so the background must show through at the centre where the disc was
    // red.
    renderer.color = Color(1, 1, 1, 0);
    EXPECT_TRUE(Near(Pixel(Draw(), image.width / 2, image.height / 2), Color(0, 0, 1, 1))) << "tinted clear";
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace tf
