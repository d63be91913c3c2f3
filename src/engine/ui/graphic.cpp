/*
 * Holds the shared part of interface graphics: building meshes, fading the tint, and walking a
 * canvas. `WalkCanvas` starts from the groups above the canvas, and `Walk` carries alpha, input
 * flags and clip down the tree, handing each enabled graphic to the visitor with the sums that
 * apply to it. `CollectPieces` turns a graphic into textured triangles through the virtual
 * `mainTexture` and `PopulateMesh`.
 */
#include "engine/ui/graphic.h"

#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"

#include <algorithm>

namespace tf {
namespace {

glm::u8vec4 Bytes(const Color& c) {
    // Clamped first, so values outside 0 to 1 cannot wrap, then rounded to nearest: 0.5 gives
    // 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const glm::vec2 lo = glm::max(a->min(), b.min()), hi = glm::min(a->max(), b.max());
    // Areas that do not meet give size zero, not a negative one: 0..10 with 20..30 has lo 20 and
    // hi 10, so -10 becomes 0.
    return Rect{lo, glm::max(hi - lo, glm::vec2(0))};
}

// `state` is taken by value, so what an object adds reaches its descendants but not its siblings.
// An inactive object ends the walk for everything below it.
void Walk(SceneObject& object, GraphicVisit state, const std::function<void(const GraphicVisit&)>& visit) {
    if (!object.activeSelf()) return;
    for (CanvasGroup* group : object.GetAll<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Drops what was inherited before this group's own values are applied, so those still
        // count.
        if (group->ignoreParentGroups) {
            state.alpha = 1;
            state.interactable = true;
            state.blocksRaycasts = true;
        }
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    const Mask* mask = object.Get<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    for (Graphic* graphic : object.GetAll<Graphic>()) {
        if (!graphic->enabled()) continue;
        GraphicVisit at = state;
        at.graphic = graphic;
        // A mask hides only the graphics on its own object; they are still visited, for the sake
        // of touches.
        at.drawn = !mask || mask->showMaskGraphic;
        visit(at);
    }
    const RectMask2D* rectMask = object.Get<RectMask2D>();
    // Done after this object's graphics were visited, so a mask clips its children and not itself.
    // Nested masks narrow the clip further.
    if (mask || (rectMask && rectMask->enabled())) {
        if (const auto* rect = dynamic_cast<const RectTransform*>(&object.transform()))
            state.clip = Intersect(state.clip, ScreenBounds(*rect, state.camera));
    }
    // A copy, since a visit may create or destroy objects.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) Walk(child->object(), state, visit);
}

}  // namespace

std::uint32_t UiMesh::AddVertex(glm::vec2 position, Color color, glm::vec2 uv) {
    vertices.push_back(UiVertex{glm::vec3(position, 0), Bytes(color), uv});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void UiMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

// The corners run from `min` up, across and down, and the two triangles share the diagonal from
// `min` to `max`.
void UiMesh::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color color) {
    const std::uint32_t a = AddVertex(min, color, uvMin);
    const std::uint32_t b = AddVertex({min.x, max.y}, color, {uvMin.x, uvMax.y});
    const std::uint32_t c = AddVertex(max, color, uvMax);
    const std::uint32_t d = AddVertex({max.x, min.y}, color, {uvMax.x, uvMin.y});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void Graphic::Describe(Type<Graphic>& type) {
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
    type.Field("material", &Graphic::material);
}

RectTransform& Graphic::rectTransform() const {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) throw std::logic_error("an interface graphic needs an interface rectangle (rect: true)");
    return *rect;
}

Canvas* Graphic::canvas() const {
    return object().GetInParent<Canvas>();
}

void Graphic::CollectPieces(std::vector<UiPiece>& pieces) {
    UiPiece piece;
    // Asked for before the mesh: `UiImage::mainTexture` notes a sprite that fails to load, and its
    // `PopulateMesh` relies on that note.
    piece.texture = mainTexture();
    PopulateMesh(piece.mesh);
    if (!piece.mesh.indices.empty()) pieces.push_back(std::move(piece));
}

void Graphic::PopulateMesh(UiMesh& mesh) {
    const Rect r = rectTransform().rect();
    mesh.AddQuad(r.min(), r.max(), {0, 0}, {1, 1}, drawColor());
}

bool Graphic::Raycast(glm::vec2 screen, const Camera* camera) const {
    return rect_utility::RectangleContainsScreenPoint(rectTransform(), screen, camera);
}

Color Graphic::tint() const {
    // Also keeps the division below from meeting a zero duration.
    if (fade_.duration <= 0) return fade_.to;
    const double now = fade_.realTime ? Time::unscaledTime() : Time::time();
    const float t = static_cast<float>((now - fade_.start) / fade_.duration);
    return Lerp(fade_.from, fade_.to, t);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    // Read before the fade is overwritten, so a fade that interrupts another starts from the tint
    // now showing. Halfway from 1 to 0, a new fade to 1 starts at 0.5.
    const Color now = tint();
    // Both tests are needed: a running fade may just be passing through `target` on its way to
    // another colour.
    if (now == target && fade_.to == target) return;
    fade_.from = now;
    fade_.to = target;
    fade_.realTime = ignoreTimeScale;
    fade_.start = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    fade_.duration = std::max(duration, 0.0f);
}

Color Graphic::drawColor() const {
    return color * tint();
}

// The box is aligned to the screen, so for a rotated rectangle it is larger than the rectangle
// itself. The inverted start values make the first corner set both bounds.
Rect ScreenBounds(const RectTransform& rect, const Camera* camera) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& corner : rect.worldCorners()) {
        const glm::vec2 p = rect_utility::WorldToScreenPoint(camera, corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect{lo, hi - lo};
}

void WalkCanvas(Canvas& root, const std::function<void(const GraphicVisit&)>& visit) {
    GraphicVisit state;
    state.camera = root.eventCamera();
    // Groups above the canvas count too.
    if (SceneObject* parent = root.object().parentObject()) {
        // Starts at the parent, since `Walk` applies the groups on the root object itself and they
        // would otherwise count twice.
        const GroupState above = GroupsAbove(*parent);
        state.alpha = above.alpha;
        state.interactable = above.interactable;
        state.blocksRaycasts = above.blocksRaycasts;
    }
    Walk(root.object(), state, visit);
}

void Mask::Describe(Type<Mask>& type) {
    type.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

void RectMask2D::Describe(Type<RectMask2D>&) {}

}  // namespace tf
