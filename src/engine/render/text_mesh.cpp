/*
 * Turns a string into a mesh with one flat quad per placed glyph and one submesh for each atlas
 * page that the glyphs come from. The draw methods call Rebuild before they read the mesh or the
 * pages, and Rebuild does its work only when a key made from the fields has changed, so fields can
 * be set at will with no call to announce it. Materials set on the renderer replace the font's
 * page materials slot by slot.
 */
#include "engine/render/text_mesh.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/value_codecs.h"

#include <fmt/format.h>

#include <algorithm>

namespace tf {

void TextMesh::Describe(Type<TextMesh>& type) {
    type.Base<Renderer>();
    type.Field("text", &TextMesh::text);
    type.Field("font", &TextMesh::font);
    type.Field("fontSize", &TextMesh::fontSize);
    type.Field("characterSize", &TextMesh::characterSize);
    type.Field("lineSpacing", &TextMesh::lineSpacing);
    type.Field("anchor", &TextMesh::anchor);
    type.Field("alignment", &TextMesh::alignment);
    type.Field("color", &TextMesh::color);
    type.Field("outlineWidth", &TextMesh::outlineWidth);
    type.Field("outlineColor", &TextMesh::outlineColor);
}

TextMesh::TextMesh() : mesh_(std::make_unique<Mesh>()) {
    castShadows = false;
    receiveShadows = false;
    mesh_->SetName("Text");
}

Font& TextMesh::usedFont() const {
    Font* chosen = font.get();
    return chosen ? *chosen : Font::Default();
}

void TextMesh::Rebuild() const {
    Font& type = usedFont();
    // A field that shapes the mesh has to be in this key; one left out would leave the old mesh in
    // use when it changes. The font counts by its address.
    const std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", text, static_cast<const void*>(&type),
                                        fontSize, characterSize, lineSpacing, static_cast<int>(anchor),
                                        static_cast<int>(alignment), color.ToHex(), outlineWidth, outlineColor.ToHex());
    if (key == builtKey_) return;
    builtKey_ = key;
    TextStyle style;
    style.size = static_cast<float>(std::max(fontSize, 1));
    style.lineSpacing = lineSpacing;
    style.alignment = alignment;
    style.outlineWidth = outlineWidth;
    const TextLayout layout = type.Layout(text, style);
    missing_ = layout.missing;

    // Anchor the block on the object: columns left, centre, right; rows upper, middle, lower.
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    // Relies on the order of TextAnchor. LowerCenter is 7, so column 1 and row 2: the block moves
    // left by half its width and up by its full height. UpperLeft is 0 and moves nothing.
    const glm::vec2 shift(-layout.size.x * 0.5f * static_cast<float>(column),
                          layout.size.y * 0.5f * static_cast<float>(row));
    // At characterSize 1, 48 pixels become 0.48 units.
    const float scale = characterSize * 0.01f;

    pages_.clear();
    for (const PlacedGlyph& glyph : layout.glyphs)
        if (std::find(pages_.begin(), pages_.end(), glyph.page) == pages_.end()) pages_.push_back(glyph.page);
    std::vector<glm::vec3> positions;
    std::vector<Color> colors;
    std::vector<glm::vec2> uv;
    // A layout without glyphs still gets one empty list, so the mesh keeps at least one submesh.
    std::vector<std::vector<std::uint32_t>> triangles(std::max<std::size_t>(pages_.size(), 1));
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const glm::vec2 low = (glyph.min + shift) * scale, high = (glyph.max + shift) * scale;
        const std::uint32_t base = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(),
                         {{low.x, low.y, 0}, {low.x, high.y, 0}, {high.x, high.y, 0}, {high.x, low.y, 0}});
        uv.insert(uv.end(), {{glyph.uvMin.x, glyph.uvMin.y},
                             {glyph.uvMin.x, glyph.uvMax.y},
                             {glyph.uvMax.x, glyph.uvMax.y},
                             {glyph.uvMax.x, glyph.uvMin.y}});
        const Color ink = glyph.outline ? outlineColor : color;
        colors.insert(colors.end(), {ink, ink, ink, ink});
        const std::size_t submesh =
            static_cast<std::size_t>(std::find(pages_.begin(), pages_.end(), glyph.page) - pages_.begin());
        // The second glyph has base 4 and gives the triangles 4 5 6 and 4 6 7.
        triangles[submesh].insert(triangles[submesh].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_->Clear();
    mesh_->SetVertices(std::move(positions));
    mesh_->SetUVs(std::move(uv));
    mesh_->SetColors(std::move(colors));
    mesh_->SetSubMeshCount(static_cast<int>(triangles.size()));
    for (std::size_t i = 0; i < triangles.size(); ++i)
        mesh_->SetTriangles(std::move(triangles[i]), static_cast<int>(i));
}

// Gives null when the layout placed no glyph.
const Mesh* TextMesh::drawMesh() const {
    Rebuild();
    return mesh_->vertexCount() > 0 ? mesh_.get() : nullptr;
}

std::size_t TextMesh::drawMaterialCount() const {
    Rebuild();
    return std::max(materials_.size(), pages_.size());
}

// With 1 material set and 3 pages, slot 0 uses the set one and slots 1 and 2 the font's. The pages
// must be current before they are indexed, hence the Rebuild.
Material* TextMesh::drawMaterial(std::size_t index) const {
    if (index < materials_.size()) return materials_[index].get();
    Rebuild();
    return index < pages_.size() ? &usedFont().PageMaterial(pages_[index]) : nullptr;
}

}  // namespace tf
