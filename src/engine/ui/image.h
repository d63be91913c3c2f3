#pragma once

#include "engine/content/asset.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace tf {

/// A picture for the interface, as content names it (sprites/ui/panel.yaml): an SVG or PNG file, the
/// size to draw an SVG at, and the border that a sliced image keeps unstretched.
class UiSprite : public Asset {
public:
    static void Describe(Type<UiSprite>& type);

    UiSprite();
    ~UiSprite() override;
    /// A sprite made in code, kept for the run.
    static UiSprite& Create(std::string file, glm::ivec2 pixelSize = {0, 0}, glm::vec4 border = glm::vec4(0));

    std::string file;           // content-relative .svg or .png
    glm::ivec2 pixelSize{0};    // size to draw an SVG at; 0 keeps the file's own
    float pixelsPerUnit = 100;  // pixels of the picture per interface unit, times 100
    glm::vec4 border{0};        // pixels of the picture: left, bottom, right, top

    /// Size of the picture in pixels.
    glm::vec2 size();
    /// Size in interface units.
    glm::vec2 unitSize();
    /// The picture (premultiplied), read on first use.
    Texture& texture();

private:
    std::unique_ptr<Sprite> sprite_;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Draws a sprite in its rectangle: stretched (or kept in shape), sliced so that its border keeps its
/// size, or filled to a fraction along an axis or round its centre. Without a sprite it fills the
/// rectangle with its colour.
///
/// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right,
/// 2 top, 3 left.
class UiImage : public Graphic, public ILayoutElement {
public:
    static void Describe(Type<UiImage>& type);

    Ref<UiSprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;  // a simple image keeps the sprite's shape, centred
    bool fillCenter = true;       // a sliced image draws its middle
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;  // 0 to 1

    /// Sizes the rectangle to the sprite.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) override;
    const Texture* mainTexture() override;

    float preferredSize(RectAxis axis) const override;

private:
    void Simple(UiMesh& mesh, const Rect& r, Color c);
    void Sliced(UiMesh& mesh, const Rect& r, Color c);
    void Filled(UiMesh& mesh, const Rect& r, Color c);
    Ref<UiSprite> failed_;  // reported once, then drawn as plain colour
};

/// Draws a texture (a render texture of a preview camera, say) in its rectangle, showing the part of
/// it that `uvRect` (x, y, width, height in texture coordinates) picks.
class RawImage : public Graphic {
public:
    static void Describe(Type<RawImage>& type);

    Ref<Texture> texture;
    glm::vec4 uvRect{0, 0, 1, 1};

    void PopulateMesh(UiMesh& mesh) override;
    const Texture* mainTexture() override { return texture.get(); }
};

}  // namespace tf
