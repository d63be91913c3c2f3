#pragma once

#include "engine/content/asset.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

template <class T>
class Type;

enum class TextAlignment { Left, Center, Right };

/// How to set a text: its size in pixels, line spacing, alignment, wrapping and outline.
struct TextStyle {
    float size = 32;        // pixels from one line's baseline to the next, before spacing
    float lineSpacing = 1;  // times the font's line height
    TextAlignment alignment = TextAlignment::Left;
    float maxWidth = 0;      // pixels; 0 never wraps
    float outlineWidth = 0;  // pixels around each letter; 0 for none
};

/// One letter placed in a text block, in pixels: x to the right and y up from the block's top
/// left corner (so lines go down to negative y). Outline quads come first in a layout.
struct PlacedGlyph {
    glm::vec2 min{0}, max{0};
    glm::vec2 uvMin{0}, uvMax{0};
    int page = 0;  // atlas texture
    bool outline = false;
    int line = 0;
    char32_t codepoint = 0;
};

/// A text set in lines, with its size and any letters that no font has.
struct TextLayout {
    struct Line {
        std::size_t begin = 0, end = 0;  // indices into the text's code points
        float width = 0;
    };
    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
    glm::vec2 size{0};
    std::vector<char32_t> missing;
};

/// A family of faces found through the system's fonts: Lato, falling back to WenQuanYi Micro Hei
/// for Chinese. Letters are drawn on demand into shared atlas textures (one byte a pixel); both
/// 3D text and the interface set text through it.
class Font : public Asset {
public:
    static void Describe(Type<Font>& type);

    Font();
    ~Font() override;

    /// The game's type: Lato Black with its fallbacks.
    static Font& Default();

    std::string family = "Lato";
    std::string style = "Black";
    std::vector<std::string> fallbacks{"WenQuanYi Micro Hei"};

    TextLayout Layout(std::string_view utf8, const TextStyle& style);
    glm::vec2 Measure(std::string_view utf8, const TextStyle& style);
    /// The largest whole size from `minSize` to `maxSize` at which the text, wrapped to the box's
    /// width, fits the box; `minSize` when none does.
    float BestFit(std::string_view utf8, TextStyle style, glm::vec2 box, float minSize, float maxSize);
    /// True when one of the faces has a letter for `codepoint`.
    bool HasGlyph(char32_t codepoint);
    /// Distance between baselines at `size` pixels, before line spacing.
    float LineHeight(float size);

    /// The atlas textures that placed glyphs refer to by page.
    const std::vector<Texture*>& pages();
    /// A text material for one atlas page (premultiplied, see-through, unlit).
    Material& PageMaterial(int page);

    /// Splits UTF-8 text into code points; malformed bytes become U+FFFD.
    static std::u32string Decode(std::string_view utf8);

private:
    struct Impl;
    Impl& impl();
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
