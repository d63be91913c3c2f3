#pragma once

#include "engine/render/font.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

#include <string>
#include <vector>

namespace tf {

/// Interface text: heavy white letters with a dark outline unless told otherwise, set in its
/// rectangle by `alignment`, wrapped to the rectangle's width, and with `bestFit` shrunk (from
/// `maxSize` down to `minSize`) until it fits. Sizes are interface units; the letters are drawn at
/// the screen's own pixel size, so they stay sharp at any scale. Chinese falls back on its own face.
class Text : public Graphic, public ILayoutElement {
public:
    static void Describe(Type<Text>& type);

    Text();

    std::string text;
    Ref<Font> font;  // empty: the game's type
    float fontSize = 48;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;  // false lets lines run past the rectangle's sides
    bool bestFit = false;
    float minSize = 12;
    float maxSize = 72;
    Color outlineColor{0.106f, 0.137f, 0.22f, 1};
    float outlineWidth = 4;  // units around each letter; 0 for none

    /// Replaces the text; content's actions call it ("SetText").
    void SetText(std::string value) { text = std::move(value); }
    /// The size the text is drawn at: `fontSize`, or what best fit chose.
    float fittedSize();
    /// Letters that no font has, in the text as last laid out.
    const std::vector<char32_t>& missingGlyphs();
    /// The size the whole text takes, in units, when laid out at the drawn size.
    glm::vec2 textSize();

    void CollectPieces(std::vector<UiPiece>& pieces) override;

    float preferredSize(RectAxis axis) const override;

private:
    struct Built {
        std::string key;
        TextLayout layout;
        float pixelSize = 0;  // size of the letters in screen pixels
        float scale = 1;      // screen pixels per unit
    };
    Font& usedFont() const;
    float PixelScale() const;
    TextStyle StyleAt(float pixelSize, float scale, float maxWidth) const;
    /// Lays out for the current rectangle and canvas scale, when anything changed.
    const Built& Build();

    Built built_;
    mutable std::string preferredKey_[2];  // what each preferred size was measured for
    mutable float preferred_[2] = {0, 0};
};

}  // namespace tf
