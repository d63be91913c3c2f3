#pragma once

#include "engine/core/color.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"

#include <memory>
#include <string>

namespace tf {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Text in the world (labels, numbers over heads), in its object's x-y plane, readable from the
/// object's back (-z), with an optional outline.
class TextMesh : public Renderer {
public:
    static void Describe(Type<TextMesh>& type);

    TextMesh();

    std::string text;
    Ref<Font> font;           // empty: the game's type
    int fontSize = 48;        // pixels a line is drawn at
    float characterSize = 1;  // world units per 100 pixels of the font
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    Color color = Color::kWhite;
    float outlineWidth = 0;  // pixels of the font
    Color outlineColor = Color::kBlack;

    /// The letters that no font could draw, after the last build.
    const std::vector<char32_t>& missingGlyphs() const { return missing_; }

    const Mesh* drawMesh() const override;
    Material* drawMaterial(std::size_t index) const override;
    std::size_t drawMaterialCount() const override;

private:
    Font& usedFont() const;
    void Rebuild() const;
    std::unique_ptr<Mesh> mesh_;
    mutable std::string builtKey_;
    mutable std::vector<int> pages_;  // atlas page of each submesh
    mutable std::vector<char32_t> missing_;
};

}  // namespace tf
