/*
 * Turns UTF-8 text into placed glyph rectangles over atlas textures. Layout decodes the text,
 * finds the first face that has each letter, rasterises glyphs not yet cached into an atlas page,
 * breaks the lines and places the rectangles; Measure and BestFit run the same layout and keep
 * only sizes. Each font has its own glyph cache, pages and materials, started on first use, while
 * the FreeType faces are shared between fonts. A face remembers the last pixel size set on it, so
 * the size has to be set again before a glyph is loaded.
 */
#include "engine/render/font.h"

#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/type.h"
#include "engine/render/resources.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace tf {
namespace {

constexpr int kPageSize = 1024;
// The gap in pixels around each glyph in the atlas; without it, filtered sampling at a glyph's
// edge would pick up its neighbour.
constexpr int kPadding = 1;

/// The FreeType library and every face opened in this run, shared by all fonts.
struct FontSystem {
    FT_Library library = nullptr;
    // Two fonts that resolve to the same file and index get the same face, so whatever one sets on
    // it the other sees.
    std::map<std::string, FT_Face> faces;  // by file and index
    Font* defaultFont = nullptr;

    FontSystem() {
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("the font library could not start");
    }
    // Faces belong to the library, so they are closed before it; the other order would touch freed
    // memory.
    ~FontSystem() {
        for (auto& [key, face] : faces) FT_Done_Face(face);
        FT_Done_FreeType(library);
    }

    /// The face that fontconfig offers for a family and style, or nullptr.
    FT_Face Find(const std::string& family, const std::string& style) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        // The style only steers the match and is not checked afterwards, so a family without that
        // style still yields its nearest face.
        if (!style.empty()) FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) return nullptr;
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        int index = 0;
        FT_Face face = nullptr;
        // The strings read here belong to the match pattern, so the pattern may be destroyed only
        // after the comparison and the file opening are done.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // fontconfig always offers something; only take it when it is the family asked for.
            std::string got = reinterpret_cast<const char*>(matchedFamily);
            bool same = false;
            // A font can list several family names, for instance one per language, so each is
            // compared and one equal name is enough. The comparison is exact, including case.
            for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
                same |= family == reinterpret_cast<const char*>(matchedFamily);
            if (same) {
                const std::string key = fmt::format("{}#{}", reinterpret_cast<const char*>(file), index);
                auto found = faces.find(key);
                if (found != faces.end()) {
                    face = found->second;
                } else if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) == 0) {
                    faces.emplace(key, face);
                } else {
                    face = nullptr;
                }
            }
        }
        FcPatternDestroy(match);
        return face;
    }
};

PerRun<FontSystem> fontSystem;

}  // namespace

struct Font::Impl {
    std::vector<FT_Face> faces;
    struct Glyph {
        bool present = false;
        int page = 0;
        glm::ivec2 origin{0}, size{0};  // in the atlas
        glm::vec2 bearing{0};           // from the pen to the bitmap's top left, pixels (y up)
        float advance = 0;
    };
    // Size and outline are part of the key, so the same letter at two sizes, or with and without
    // an outline, takes separate places in the atlas. References into the map stay valid when more
    // glyphs are added.
    std::map<std::tuple<std::size_t, unsigned, int, int>, Glyph> glyphs;  // face, glyph index, size, outline
    std::vector<Texture*> pages;
    std::vector<Material*> materials;
    glm::ivec2 cursor{0};  // shelf packing on the last page
    int shelfHeight = 0;
    // Created at the first outlined glyph and reused for later ones.
    FT_Stroker stroker = nullptr;

    ~Impl() {
        if (stroker) FT_Stroker_Done(stroker);
    }

    /// The face that has the letter, and its index there; face -1 when none has it.
    std::pair<int, unsigned> Locate(char32_t codepoint) const {
        // Index 0 is FreeType's answer for a letter the face lacks. Faces are tried in the order
        // they were added, the font's own family before its fallbacks.
        for (std::size_t i = 0; i < faces.size(); ++i)
            if (const unsigned index = FT_Get_Char_Index(faces[i], codepoint)) return {static_cast<int>(i), index};
        return {-1, 0};
    }

    void SetSize(FT_Face face, int size) { FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)); }

    // Fills the last page in rows from left to right. On a fresh page a 20 by 30 glyph lands at
    // (1, 1) and moves the cursor to x = 22; once the row is full, the next starts at y = 1 + 30 +
    // 1 = 32 if nothing taller joined it. Earlier pages are not reopened, so space left on them
    // stays empty.
    glm::ivec2 Place(glm::ivec2 size) {
        if (pages.empty() || cursor.x + size.x + kPadding > kPageSize) {
            cursor.x = kPadding;
            cursor.y += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        // Tested after the row change, because starting a new row can itself push the glyph past
        // the bottom of the page.
        if (pages.empty() || cursor.y + size.y + kPadding > kPageSize) {
            Image blank;
            blank.width = blank.height = kPageSize;
            blank.rgba.assign(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
            Texture& page = Resources::Make<Texture>(nullptr);
            page.SetName("Glyph atlas");
            page.SetPixels(std::move(blank), TextureFormat::R8);
            pages.push_back(&page);
            cursor = {kPadding, kPadding};
            shelfHeight = 0;
        }
        const glm::ivec2 at = cursor;
        cursor.x += size.x + kPadding;
        shelfHeight = std::max(shelfHeight, size.y);
        return at;
    }

    // Returns the cached glyph or rasterises it now. A glyph that fails to load is cached too,
    // with no size and no advance, so it is not tried again for each use.
    const Glyph& Get(int faceIndex, unsigned glyphIndex, int size, int outline) {
        const auto key = std::make_tuple(static_cast<std::size_t>(faceIndex), glyphIndex, size, outline);
        if (auto found = glyphs.find(key); found != glyphs.end()) return found->second;
        Glyph glyph;
        FT_Face face = faces[static_cast<std::size_t>(faceIndex)];
        SetSize(face, size);
        if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) == 0) {
            FT_Glyph image = nullptr;
            if (FT_Get_Glyph(face->glyph, &image) == 0) {
                // Only vector shapes can be stroked; a glyph that is a bitmap in the font stays as
                // it is.
                if (outline > 0 && image->format == FT_GLYPH_FORMAT_OUTLINE) {
                    if (!stroker) FT_Stroker_New(fontSystem->library, &stroker);
                    // The radius is in 64ths of a pixel, so an outline of 2 is passed as 128.
                    // Keeping the outer border gives a fattened, filled letter that is meant to
                    // lie beneath the plain one.
                    FT_Stroker_Set(stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
                    FT_Glyph_StrokeBorder(&image, stroker, false, true);
                }
                // The conversion replaces the image and frees the old one on success; on failure
                // the image is unchanged. Either way one release below is enough.
                if (FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
                    auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(image);
                    glyph.size = {static_cast<int>(bitmap->bitmap.width), static_cast<int>(bitmap->bitmap.rows)};
                    glyph.bearing = {static_cast<float>(bitmap->left), static_cast<float>(bitmap->top)};
                    // A space has no pixels and takes no room in the atlas, but it still gets its
                    // advance below.
                    if (glyph.size.x > 0 && glyph.size.y > 0) {
                        glyph.origin = Place(glyph.size);
                        // Place allocates on the last page only, so the page number has to be
                        // taken right after it.
                        glyph.page = static_cast<int>(pages.size()) - 1;
                        std::vector<std::uint8_t> rows(static_cast<std::size_t>(glyph.size.x) * glyph.size.y);
                        // The bitmap's rows lie pitch bytes apart, which can be more than the
                        // width, so they are packed tightly before the upload.
                        for (int y = 0; y < glyph.size.y; ++y)
                            std::copy_n(bitmap->bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap->bitmap.pitch,
                                        glyph.size.x, rows.begin() + static_cast<std::ptrdiff_t>(y) * glyph.size.x);
                        pages.back()->SetAlphaRect(glyph.origin, glyph.size, rows.data());
                    }
                }
                FT_Done_Glyph(image);
            }
            // Read from the face's own slot rather than the stroked copy, so an outline does not
            // widen the spacing. The value is in 64ths of a pixel: 704 means 11 pixels.
            glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
            glyph.present = true;
        }
        return glyphs.emplace(key, glyph).first->second;
    }
};

void Font::Describe(Type<Font>& type) {
    type.Field("family", &Font::family);
    type.Field("style", &Font::style);
    type.Field("fallbacks", &Font::fallbacks);
}

Font::Font() {
    SetName("Font");
}

Font::~Font() = default;

Font& Font::Default() {
    FontSystem& system = *fontSystem;
    if (!system.defaultFont) {
        system.defaultFont = &Resources::Make<Font>(nullptr);
        system.defaultFont->SetName("Default font");
    }
    return *system.defaultFont;
}

// Looks the faces up on the first call and keeps them; later edits of the family or the fallbacks
// do not start a new search here. A fallback that is not installed is skipped.
Font::Impl& Font::impl() {
    if (impl_) return *impl_;
    impl_ = std::make_unique<Impl>();
    FontSystem& system = *fontSystem;
    if (FT_Face face = system.Find(family, style)) impl_->faces.push_back(face);
    for (const std::string& fallback : fallbacks)
        if (FT_Face face = system.Find(fallback, "")) impl_->faces.push_back(face);
    if (impl_->faces.empty())
        throw std::runtime_error(fmt::format("no font of the family {} (nor its fallbacks) is installed", family));
    return *impl_;
}

std::u32string Font::Decode(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The leading bits of the first byte give the length; 0 marks a byte that cannot start a
        // letter.
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask strips the length bits: for E2 82 AC the length is 3 and the mask 0x0F, which
        // leaves 2, and the two next bytes add 6 bits each to make U+20AC.
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok &= (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(ok ? code : U'\uFFFD');
        // After a broken sequence only its first byte is skipped, so the bytes E2 41 42 give
        // U+FFFD, A and B rather than losing the two good letters.
        i += ok ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

bool Font::HasGlyph(char32_t codepoint) {
    return impl().Locate(codepoint).first >= 0;
}

float Font::LineHeight(float size) {
    // Lines are `size` pixels apart: the size names the line, not the em.
    return size;
}

const std::vector<Texture*>& Font::pages() {
    return impl().pages;
}

// Makes materials in page order up to the one asked for, so that a material's index equals its
// page's. Asking for a page that does not exist throws from at().
Material& Font::PageMaterial(int page) {
    Impl& state = impl();
    while (static_cast<int>(state.materials.size()) <= page) {
        Material& material = Material::Create("text", this);
        material.SetName("Text");
        material.SetMainTexture(state.pages.at(state.materials.size()));
        state.materials.push_back(&material);
    }
    return *state.materials[static_cast<std::size_t>(page)];
}

namespace {

bool BreaksAnywhere(char32_t c) {
    // Chinese, Japanese and Korean text wraps between any two letters.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

}  // namespace

// Measures each letter, then breaks lines, then places glyphs. Coordinates have y up with the
// block's top left at (0, 0), so the text runs towards negative y.
TextLayout Font::Layout(std::string_view utf8, const TextStyle& textStyle) {
    Impl& state = impl();
    TextLayout layout;
    const std::u32string text = Decode(utf8);
    // Rasterise at whole pixel sizes: the em is set so that a line is `size` tall.
    const int size = std::max(1, static_cast<int>(std::lround(textStyle.size * 0.82f)));
    // Rounded to whole pixels: a width below 0.5 becomes 0 and draws no outline.
    const int outline = static_cast<int>(std::lround(textStyle.outlineWidth));
    const float lineHeight = textStyle.size * textStyle.lineSpacing;
    const float ascent = textStyle.size * 0.8f;

    struct Pen {
        int face;
        unsigned index;
        float advance;
    };
    // One pen per decoded letter under the same index, so that line ranges apply to both the text
    // and the pens.
    std::vector<Pen> pens(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            pens[i] = {-1, 0, 0};
            continue;
        }
        auto [face, index] = state.Locate(c);
        // A letter that no face has is reported once per occurrence and laid out as a space. If
        // there is no space glyph either, face stays -1 and the letter takes half the pixel size
        // and draws nothing.
        if (face < 0) {
            layout.missing.push_back(c);
            auto space = state.Locate(U' ');
            face = space.first;
            index = space.second;
        }
        const float advance = face >= 0 ? state.Get(face, index, size, 0).advance : size * 0.5f;
        pens[i] = {face, index, advance};
    }

    // Break into lines: at newlines, and where a word would run past the width.
    std::size_t lineStart = 0;
    float width = 0;
    std::size_t lastBreak = std::string::npos;  // index after which a line may end
    float widthAtBreak = 0;
    // Closes a line over the half-open range from lineStart to end and starts the next one at
    // next. Leaving a gap between the two drops a newline or a space from both lines. The old
    // break is forgotten, since it lies before the new line.
    auto endLine = [&](std::size_t end, float lineWidth, std::size_t next) {
        layout.lines.push_back({lineStart, end, lineWidth});
        lineStart = next;
        width = 0;
        lastBreak = std::string::npos;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            endLine(i, width, i + 1);
            continue;
        }
        const float advance = pens[i].advance;
        // The test on lineStart leaves at least one letter on a line, so a width narrower than a
        // single letter still moves forward.
        if (textStyle.maxWidth > 0 && width + advance > textStyle.maxWidth && i > lineStart) {
            if (c == U' ') {
                // The space where the line breaks vanishes.
                endLine(i, width, i + 1);
                continue;
            }
            // Goes back to the last place to break. With advances of 10 and a width of 40, "aa bb"
            // overflows at its last letter: the first line ends before the space with width 20,
            // and the next starts at the first b.
            if (lastBreak != std::string::npos && lastBreak >= lineStart) {
                const bool atSpace = text[lastBreak] == U' ';
                const std::size_t next = lastBreak + 1;
                endLine(atSpace ? lastBreak : next, widthAtBreak, next);
                // The letters between the break and the current one move to the new line, so their
                // advances are counted again; the current letter is added further down.
                for (std::size_t k = lineStart; k < i; ++k) width += pens[k].advance;
            } else {
                endLine(i, width, i);  // one word longer than the line: break inside it
            }
        }
        if (c == U' ') {
            lastBreak = i;
            // Taken before the space is added, so a line ending here does not count it, which
            // matters for centred and right-aligned text.
            widthAtBreak = width;
        } else if (BreaksAnywhere(c)) {
            width += advance;
            lastBreak = i;  // a line may end just after this letter
            widthAtBreak = width;
            continue;
        }
        width += advance;
    }
    // Closes the last line even when it is empty, so empty text is one line high and a trailing
    // newline adds a blank line.
    endLine(text.size(), width, text.size());

    // Place the letters, outlines first so that they lie beneath.
    float widest = 0;
    for (const auto& line : layout.lines) widest = std::max(widest, line.width);
    // With a width limit, lines align within the full limit: a line of 60 in a width of 100 starts
    // at 20 when centred. A single letter wider than the limit stretches the block.
    const float blockWidth = textStyle.maxWidth > 0 ? std::max(textStyle.maxWidth, widest) : widest;
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        const bool outlinePass = pass == 0;
        for (std::size_t l = 0; l < layout.lines.size(); ++l) {
            const auto& line = layout.lines[l];
            float x = 0;
            if (textStyle.alignment == TextAlignment::Center) x = (blockWidth - line.width) * 0.5f;
            if (textStyle.alignment == TextAlignment::Right) x = blockWidth - line.width;
            // At size 20 and line spacing 1 the first baseline is at -16 and the second at -36.
            const float baseline = -(ascent + static_cast<float>(l) * lineHeight);
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const Pen& pen = pens[i];
                if (pen.face < 0) continue;
                // The outlined glyph has its own size and bearing, but both passes move by the
                // plain advance, so each letter lies over its own outline.
                const Impl::Glyph& glyph = state.Get(pen.face, pen.index, size, outlinePass ? outline : 0);
                if (glyph.size.x > 0 && glyph.size.y > 0) {
                    PlacedGlyph placed;
                    placed.min = {x + glyph.bearing.x, baseline + glyph.bearing.y - static_cast<float>(glyph.size.y)};
                    placed.max = placed.min + glm::vec2(glyph.size);
                    // Texture rows run upwards: v = 0 is the atlas's bottom row.
                    const float inv = 1.0f / static_cast<float>(kPageSize);
                    placed.uvMin = {static_cast<float>(glyph.origin.x) * inv,
                                    1.0f - static_cast<float>(glyph.origin.y + glyph.size.y) * inv};
                    placed.uvMax = {static_cast<float>(glyph.origin.x + glyph.size.x) * inv,
                                    1.0f - static_cast<float>(glyph.origin.y) * inv};
                    placed.page = glyph.page;
                    placed.outline = outlinePass;
                    placed.line = static_cast<int>(l);
                    placed.codepoint = text[i];
                    layout.glyphs.push_back(placed);
                }
                x += pen.advance;
            }
        }
    }
    layout.size = {blockWidth + 2.0f * static_cast<float>(outline),
                   static_cast<float>(layout.lines.size()) * lineHeight};
    return layout;
}

glm::vec2 Font::Measure(std::string_view utf8, const TextStyle& textStyle) {
    return Layout(utf8, textStyle).size;
}

// Searches whole sizes by halving, which relies on text that fits at one size also fitting at the
// smaller ones. If the smallest whole size does not fit, or no whole size lies in the range,
// minSize is returned.
float Font::BestFit(std::string_view utf8, TextStyle textStyle, glm::vec2 box, float minSize, float maxSize) {
    textStyle.maxWidth = box.x;
    auto fits = [&](float size) {
        textStyle.size = size;
        const TextLayout layout = Layout(utf8, textStyle);
        float widest = 0;
        // Line widths are compared because layout.size.x is at least the width limit and would say
        // nothing about the fit.
        for (const auto& line : layout.lines) widest = std::max(widest, line.width);
        return layout.size.y <= box.y && widest <= box.x;
    };
    int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(maxSize));
    if (hi < lo || !fits(static_cast<float>(lo))) return minSize;
    while (lo < hi) {
        // Rounds up so that lo moves whenever mid fits; rounding down would loop forever at hi =
        // lo + 1. If 12 is the largest fit between 10 and 13, it tries 12, then 13, and ends at
        // 12.
        const int mid = (lo + hi + 1) / 2;
        if (fits(static_cast<float>(mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

}  // namespace tf
