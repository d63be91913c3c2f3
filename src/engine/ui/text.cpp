/*
 * Lays out a string in screen pixels and hands its glyph quads back in interface units. `Build`
 * does the layout and keeps it in `built_` under a key made of its inputs; `CollectPieces`,
 * `fittedSize`, `textSize` and `missingGlyphs` read that result, so the first of them called after
 * a change does the work. `preferredSize` measures apart from it, at the plain `fontSize` and with
 * a cache entry for each axis. `PixelScale` ties the two units together: sizes are multiplied by
 * it going in and divided by it coming out.
 */
#include "engine/ui/text.h"

#include "engine/core/codec.h"
#include "engine/ui/canvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tf {

void Text::Describe(Type<Text>& type) {
    type.Base<Graphic>();
    type.Field("text", &Text::text);
    type.Field("font", &Text::font);
    type.Field("fontSize", &Text::fontSize);
    type.Field("lineSpacing", &Text::lineSpacing);
    type.Field("alignment", &Text::alignment);
    type.Field("wrap", &Text::wrap);
    type.Field("bestFit", &Text::bestFit);
    type.Field("minSize", &Text::minSize);
    type.Field("maxSize", &Text::maxSize);
    type.Field("outlineColor", &Text::outlineColor);
    type.Field("outlineWidth", &Text::outlineWidth);
    type.Action("SetText", &Text::SetText);
}

Text::Text() {
    // Words are read, not touched: taps go to the buttons they sit on.
    raycastTarget = false;
}

Font& Text::usedFont() const {
    if (Font* own = font.get()) return *own;
    return Font::Default();
}

// Never returns zero or less, because callers divide by the result. Text outside a canvas, or
// under one whose scale is not positive, is measured at one pixel per unit.
float Text::PixelScale() const {
    const Canvas* found = canvas();
    const float scale = found ? const_cast<Canvas*>(found)->rootCanvas().scaleFactor() : 1.0f;
    return scale > 0 ? scale : 1.0f;
}

TextStyle Text::StyleAt(float pixelSize, float scale, float maxWidth) const {
    TextStyle style;
    style.size = pixelSize;
    style.lineSpacing = lineSpacing;
    // The anchors count three to a row, so the remainder gives the column and the quotient, in
    // `CollectPieces`, the row: value 5 is column 2, row 1, which is right and middle.
    const int column = static_cast<int>(alignment) % 3;
    style.alignment = column == 0 ? TextAlignment::Left : column == 1 ? TextAlignment::Center : TextAlignment::Right;
    style.maxWidth = maxWidth;
    style.outlineWidth = std::max(outlineWidth, 0.0f) * scale;
    return style;
}

// Returns the cached member itself, so a later call with changed inputs overwrites what the
// caller's reference shows.
const Text::Built& Text::Build() {
    const float scale = PixelScale();
    const Rect r = rectTransform().rect();
    const float outline = std::round(std::max(outlineWidth, 0.0f) * scale);
    // The outline takes its whole pixels from both sides: 200 units at scale 1.5 with a 4-unit
    // outline leave 300 - 2 * 6 = 288 pixels. The floor of 1 keeps a collapsed rectangle from
    // yielding a width of 0, which below means no wrapping.
    const glm::vec2 box = glm::max(r.size * scale - glm::vec2(2 * outline), glm::vec2(1));
    Font& face = usedFont();
    // Whatever changes the layout must be in this key, or an old layout is returned; a new input
    // to `StyleAt` belongs here too. `outlineColor` is left out because it is applied only when
    // the quads are made.
    const std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", static_cast<const void*>(&face), text,
                                        fontSize, lineSpacing, static_cast<int>(alignment), wrap, bestFit, minSize,
                                        maxSize, outlineWidth, scale, fmt::format("{}x{}", box.x, box.y));
    if (key == built_.key) return built_;
    built_.key = key;
    built_.scale = scale;
    const float maxWidth = wrap ? box.x : 0.0f;
    float size = fontSize * scale;
    if (bestFit) {
        // The largest whole pixel size from maxSize down to minSize at which the text fits the box.
        auto fits = [&](int pixels) {
            const TextLayout layout = face.Layout(text, StyleAt(static_cast<float>(pixels), scale, maxWidth));
            float widest = 0;
            for (const auto& line : layout.lines) widest = std::max(widest, line.width);
            // Half a pixel of slack keeps rounding from rejecting a size that fills the box
            // exactly.
            return widest <= box.x + 0.5f && layout.size.y <= box.y + 0.5f;
        };
        // Bounds are whole pixels, at least 1 and never crossed: 12 to 72 units at scale 1.5
        // become 18 to 108.
        int lo = std::max(1, static_cast<int>(std::floor(minSize * scale)));
        int hi = std::max(lo, static_cast<int>(std::floor(maxSize * scale)));
        // When even the smallest size is too big it is used anyway and the text overflows.
        // Otherwise `lo` is known to fit, which the search below keeps true.
        if (!fits(lo)) {
            hi = lo;
        } else {
            while (lo < hi) {
                // Halving relies on smaller sizes fitting whenever a larger one does. From 18 and
                // 108 it tries 63, then goes on with 63 to 108 or 18 to 62. Rounding up matters:
                // with 18 and 19 left, rounding down would try 18 again and never end.
                const int mid = (lo + hi + 1) / 2;
                if (fits(mid))
                    lo = mid;
                else
                    hi = mid - 1;
            }
        }
        size = static_cast<float>(lo);
    }
    built_.pixelSize = size;
    built_.layout = face.Layout(text, StyleAt(size, scale, maxWidth));
    return built_;
}

float Text::fittedSize() {
    const Built& built = Build();
    return built.pixelSize / built.scale;
}

const std::vector<char32_t>& Text::missingGlyphs() {
    return Build().layout.missing;
}

glm::vec2 Text::textSize() {
    const Built& built = Build();
    return built.layout.size / built.scale;
}

// Letters sharing a font page go into one piece, so a text adds at most one piece for each page it
// uses.
void Text::CollectPieces(std::vector<UiPiece>& pieces) {
    if (text.empty()) return;
    const Built& built = Build();
    const TextLayout& layout = built.layout;
    if (layout.glyphs.empty()) return;
    const Rect r = rectTransform().rect();
    const float k = 1.0f / built.scale;
    const float outline = std::round(std::max(outlineWidth, 0.0f) * built.scale) * k;
    float blockWidth = 0;
    for (const auto& line : layout.lines) blockWidth = std::max(blockWidth, line.width);
    // A wrapped block counts as wide as the box, so all three columns start at the same left edge
    // unless a line is wider; placing lines within the block is left to the layout, which got the
    // column from `StyleAt`.
    if (wrap) blockWidth = std::max(blockWidth, r.size.x * built.scale - 2 * outline * built.scale);
    blockWidth *= k;
    const float blockHeight = layout.size.y * k;
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float left = r.min().x + outline;
    if (column == 1) left = r.center().x - blockWidth * 0.5f;
    if (column == 2) left = r.max().x - outline - blockWidth;
    // Y grows upward, so the block is placed by its top edge: the bottom row adds the block's
    // height to the rectangle's lower side.
    float top = r.max().y - outline;
    if (row == 1) top = r.center().y + blockHeight * 0.5f;
    if (row == 2) top = r.min().y + outline + blockHeight;
    const glm::vec2 origin(left, top);

    const std::vector<Texture*>& pages = usedFont().pages();
    const Color ink = drawColor();
    // The outline keeps its own colour but fades with the letters, so half-transparent ink halves
    // the outline's alpha.
    const Color edge = outlineColor * Color(1, 1, 1, ink.a);
    for (const PlacedGlyph& glyph : layout.glyphs) {
        if (glyph.page < 0 || static_cast<std::size_t>(glyph.page) >= pages.size()) continue;
        const Texture* page = pages[static_cast<std::size_t>(glyph.page)];
        auto found = std::find_if(pieces.begin(), pieces.end(),
                                  [&](const UiPiece& p) { return p.texture == page && p.ink == UiInk::Coverage; });
        if (found == pieces.end()) {
            pieces.push_back(UiPiece{page, UiInk::Coverage, {}});
            // Adding to the vector may move its storage, so the iterator has to be taken afresh.
            found = pieces.end() - 1;
        }
        found->mesh.AddQuad(origin + glyph.min * k, origin + glyph.max * k, glyph.uvMin, glyph.uvMax,
                            glyph.outline ? edge : ink);
    }
}

// The width is measured without wrapping, the height at the rectangle's present width, so with
// `wrap` on the width must be settled before the height is asked for. Best fit plays no part.
float Text::preferredSize(RectAxis axis) const {
    const float scale = PixelScale();
    Font& face = usedFont();
    const int i = static_cast<int>(axis);
    const float outline = std::round(std::max(outlineWidth, 0.0f) * scale);
    const float width =
        axis == RectAxis::Vertical && wrap ? std::max(rectTransform().rect().size.x * scale - 2 * outline, 1.0f) : 0.0f;
    // Layout groups ask every frame; measure again only when something changed.
    const std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}", static_cast<const void*>(&face), text, fontSize,
                                        lineSpacing, outlineWidth, scale, width);
    // Each axis has its own key, so asking for width and height in turn doesn't throw either
    // measurement away.
    if (key == preferredKey_[i]) return preferred_[i];
    const TextLayout layout = face.Layout(text, StyleAt(fontSize * scale, scale, width));
    preferredKey_[i] = key;
    preferred_[i] = axis == RectAxis::Horizontal ? layout.size.x / scale : (layout.size.y + 2 * outline) / scale;
    return preferred_[i];
}

}  // namespace tf
