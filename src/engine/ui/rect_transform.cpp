/*
 * Places interface rectangles from their anchors, pivot, offset and size delta, and maps screen
 * points onto them. Those values decide the local position: each setter changes them and then
 * calls Place, which writes the position and goes down through the rectangle children. Other code
 * may move the transform in between, so such a move is folded into the anchored position before
 * the values are changed or read. Sizes are not stored but worked out from the parent chain on
 * request.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/codec.h"
#include "engine/render/camera.h"

namespace tf {

void RectTransform::Describe(Type<RectTransform>& type) {
    type.Base<Transform>();
    type.Field("anchorMin", &RectTransform::anchorMin_);
    type.Field("anchorMax", &RectTransform::anchorMax_);
    type.Field("pivot", &RectTransform::pivot_);
    type.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    type.Field("sizeDelta", &RectTransform::sizeDelta_);
}

RectTransform::RectTransform() = default;

// Compares the local position with the one last written; a difference means other code moved the
// transform. With a reference of 50 and an anchored x of 10, Place wrote 60; a move to 75 makes
// the anchored x 25. It subtracts the reference of that placing, not a fresh one, so a parent
// resized since does not distort the result. Before the first Place there is nothing to compare,
// and the anchored position stands.
void RectTransform::Adopt() const {
    const glm::vec2 now(localPosition());
    if (placedValid_ && now != placed_) {
        anchoredPosition_ = now - placedFrom_;
        placed_ = now;
    }
}

// The pivot chooses the point between the anchors: in a parent spanning -100 to 100, anchors 0 and
// 1 with pivot 0.25 give -50. Without a rectangle parent the reference is the parent's origin.
glm::vec2 RectTransform::AnchorReference() const {
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    if (!parentRect) return glm::vec2(0);
    const Rect area = parentRect->rect();
    return area.position + area.size * glm::mix(anchorMin_, anchorMax_, pivot_);
}

// Adopt has to run first, or an outside move would be overwritten by the old anchored position.
// Only x and y are set; z stays as it was.
void RectTransform::Place() {
    Adopt();
    const glm::vec2 from = AnchorReference();
    const glm::vec3 current = localPosition();
    const glm::vec3 wanted(from + anchoredPosition_, current.z);
    if (wanted != current) SetLocalPosition(wanted);
    // Recorded even when nothing was written, since the reference may have changed while the sum
    // stayed the same.
    placed_ = glm::vec2(wanted);
    placedFrom_ = from;
    placedValid_ = true;
    PlaceChildren();
}

// Goes down through direct rectangle children only, so a plain transform in between ends the walk
// on that branch.
void RectTransform::PlaceChildren() {
    for (Transform* child : children())
        if (auto* rect = dynamic_cast<RectTransform*>(child)) rect->Place();
}

glm::vec2 RectTransform::anchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    Adopt();
    anchoredPosition_ = value;
    Place();
}

// This and the setters below call Adopt before changing their value and Place after it, so an
// outside move is kept and the children follow.
void RectTransform::SetAnchorMin(glm::vec2 value) {
    Adopt();
    anchorMin_ = value;
    Place();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    Adopt();
    anchorMax_ = value;
    Place();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Adopt();
    anchorMin_ = min;
    anchorMax_ = max;
    Place();
}

// The anchored position is kept, so the rectangle itself shifts: at width 100, pivot x from 0.5 to
// 0 changes its local span from -50..50 to 0..100.
void RectTransform::SetPivot(glm::vec2 value) {
    Adopt();
    pivot_ = value;
    Place();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    Adopt();
    sizeDelta_ = value;
    Place();
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (glm::vec2(1) - pivot_);
}

// Moves one corner and leaves the opposite one in place. With size 100, pivot 0.5 and anchored
// position 0, changing the offset from -50 to -30 gives size 80 and position 10, so offsetMax
// remains 50. Reading offsetMin already adopts outside moves.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    const glm::vec2 shift = value - offsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += shift * (glm::vec2(1) - pivot_);
    Place();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 shift = value - offsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += shift * pivot_;
    Place();
}

// Solves the size formula of rect() for the delta: a wanted 300 in a parent of 400 with anchors 0
// and 0.5 needs a delta of 300 - 200 = 100.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    glm::vec2 parentSize(0);
    if (const auto* parentRect = dynamic_cast<const RectTransform*>(parent())) parentSize = parentRect->rect().size;
    glm::vec2 delta = sizeDelta_;
    delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

// Asks the parent in turn up to the first transform that is not a rectangle, so it is current even
// before the children are placed again. A size delta below minus the anchored span gives a
// negative size.
Rect RectTransform::rect() const {
    glm::vec2 parentSize(0);
    if (const auto* parentRect = dynamic_cast<const RectTransform*>(parent())) parentSize = parentRect->rect().size;
    const glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-pivot_ * size, size};
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const glm::vec2 lo = r.min(), hi = r.max();
    return {TransformPoint({lo.x, lo.y, 0}), TransformPoint({lo.x, hi.y, 0}), TransformPoint({hi.x, hi.y, 0}),
            TransformPoint({hi.x, lo.y, 0})};
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    const auto found = worldCorners();
    for (int i = 0; i < 4; ++i) corners[i] = found[static_cast<std::size_t>(i)];
}

namespace rect_utility {

glm::vec2 WorldToScreenPoint(const Camera* camera, glm::vec3 world) {
    if (!camera) return glm::vec2(world);
    return glm::vec2(camera->WorldToScreenPoint(world));
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec3& world) {
    // An overlay canvas's world is the screen itself, seen straight along +z.
    Ray ray{glm::vec3(screen, -1e5f), glm::vec3(0, 0, 1)};
    if (camera) ray = camera->ScreenPointToRay(glm::vec3(screen, 0));
    const glm::vec3 normal = rect.rotation() * glm::vec3(0, 0, 1);
    const float facing = glm::dot(normal, ray.direction);
    // A ray almost parallel to the plane would divide by nearly zero. On either false return
    // `world` is left unwritten.
    if (std::abs(facing) < 1e-6f) return false;
    const float distance = glm::dot(rect.position() - ray.origin, normal) / facing;
    if (distance < 0) return false;
    world = ray.GetPoint(distance);
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = glm::vec2(rect.InverseTransformPoint(world));
    return true;
}

// Points exactly on an edge count as inside.
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen, const Camera* camera) {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().Contains(local);
}

}  // namespace rect_utility

}  // namespace tf
