#pragma once

#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/render/ui_batch.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

#include <functional>
#include <optional>
#include <vector>

namespace tf {

class Camera;
class Canvas;
class Texture;

/// Triangles that a graphic draws, in its rectangle's local space.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    std::uint32_t AddVertex(glm::vec2 position, Color color, glm::vec2 uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// An axis-aligned quad.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color color);
};

/// One part of what a graphic draws: triangles with one texture.
struct UiPiece {
    const Texture* texture = nullptr;
    UiInk ink = UiInk::Picture;
    UiMesh mesh;
};

/// Base of everything the interface draws and hits: a colour, a material of its own if wanted, and
/// whether touches stop at its rectangle (`raycastTarget`). A graphic without a canvas above it draws
/// nothing and is never hit.
class Graphic : public Component {
public:
    static void Describe(Type<Graphic>& type);

    Color color = Color::kWhite;
    bool raycastTarget = true;
    Ref<Material> material;  // empty: the interface's own shader

    RectTransform& rectTransform() const;
    /// The nearest canvas above (or on) its object, or nullptr.
    Canvas* canvas() const;

    /// What it draws; by default one piece: `PopulateMesh` with `mainTexture`.
    virtual void CollectPieces(std::vector<UiPiece>& pieces);
    /// The triangles of the default piece; the plain graphic fills its rectangle with its colour.
    virtual void PopulateMesh(UiMesh& mesh);
    /// The texture of the default piece; nullptr draws plain colour.
    virtual const Texture* mainTexture() { return nullptr; }

    /// True when a touch at this screen point stops here: by default, inside the rectangle.
    virtual bool Raycast(glm::vec2 screen, const Camera* camera) const;

    /// Blends the tint (a colour that multiplies `color`, used by button states) to `target` over
    /// `duration` seconds of real time, or of game time when `ignoreTimeScale` is false.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    Color tint() const;
    /// The colour and alpha it draws with: `color` times the tint.
    Color drawColor() const;

protected:
    Graphic() = default;

private:
    struct Fade {
        Color from = Color::kWhite, to = Color::kWhite;
        double start = 0;
        float duration = 0;
        bool realTime = true;
    } fade_;
};

/// A graphic met while walking a canvas, with what the groups and masks above it add up to.
struct GraphicVisit {
    Graphic* graphic = nullptr;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;  // screen pixels
    const Camera* camera = nullptr;
    bool drawn = true;  // false for a mask's hidden face, which still takes touches
};

/// Visits the active, enabled graphics below `root`, in drawing order (parents before children,
/// children in order).
void WalkCanvas(Canvas& root, const std::function<void(const GraphicVisit&)>& visit);

/// The screen-space box around a rectangle, in pixels.
Rect ScreenBounds(const RectTransform& rect, const Camera* camera);

}  // namespace tf
