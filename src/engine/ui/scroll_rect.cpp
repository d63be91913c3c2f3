/*
 * Scrolls content by changing its anchored position, from drags, from a glide or spring after
 * release, and from normalised positions set by code. Bounds of view and content are compared in
 * the view's local space, and Offset turns them into the correction that brings the content back
 * to its edges. The drag handlers move the content at once, while OnLateFrame measures the drag
 * speed, runs the movement after release and raises the change event. The two share velocity_ and
 * dragging_.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

/// How far content pulled `over` past an edge is allowed to go: less and less as it is pulled further.
float RubberDelta(float over, float viewSize) {
    // Avoids dividing by zero; with no resistance to give back, OnDrag then holds the content at
    // its edge.
    if (viewSize <= 0) return 0;
    // The result keeps the sign of `over` and stays below the view size: 100 past the edge of a
    // view of 100 gives about 35.
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::Describe(Type<ScrollRect>& type) {
    type.Field("content", &ScrollRect::content);
    type.Field("viewport", &ScrollRect::viewport);
    type.Field("horizontal", &ScrollRect::horizontal);
    type.Field("vertical", &ScrollRect::vertical);
    type.Field("movementType", &ScrollRect::movementType);
    type.Field("elasticity", &ScrollRect::elasticity);
    type.Field("inertia", &ScrollRect::inertia);
    type.Field("decelerationRate", &ScrollRect::decelerationRate);
}

// Falls back to this object's own rectangle, and throws when that is a plain transform.
RectTransform& ScrollRect::view() const {
    if (RectTransform* own = viewport.get()) return *own;
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) throw std::logic_error("a scroll view needs an interface rectangle (rect: true)");
    return *rect;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect r = view().rect();
    return {r.min(), r.max()};
}

// Takes the content's corners through world space, so its scale and rotation count, and returns
// the box around them. Without content the box is empty at the origin.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* moved = content.get();
    if (!moved) return {};
    const glm::mat4 toView = view().worldToLocal();
    // Starts inside out, so the first corner sets both ends.
    Bounds bounds{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec3& corner : moved->worldCorners()) {
        const glm::vec2 p(toView * glm::vec4(corner, 1));
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    // Content smaller than the view is treated as the view's size, growing away from its pivot.
    const Bounds viewBounds = ViewBounds();
    // With a view 300 high and content 100 high, pivot y 1 extends the box 200 downwards and
    // leaves its top alone. The box is thus never smaller than the view, which Offset relies on to
    // have at most one edge to correct per axis.
    const glm::vec2 pivot = moved->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float missing = viewBounds.size()[axis] - bounds.size()[axis];
        if (missing > 0) {
            bounds.min[axis] -= missing * pivot[axis];
            bounds.max[axis] += missing * (1 - pivot[axis]);
        }
    }
    return bounds;
}

// Returns the shift that would bring the content back to its edges after moving by `delta`; zero
// means no gap. For a view of 0..100 and content at 20..220 it is -20. `delta` is in anchored
// units but is added to view-space bounds, so the content's parent is taken to share the view's
// scale and axes.
glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
    glm::vec2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds viewBounds = ViewBounds();
    Bounds bounds = ContentBounds();
    bounds.min += delta;
    bounds.max += delta;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        if (bounds.min[axis] > viewBounds.min[axis])
            offset[axis] = viewBounds.min[axis] - bounds.min[axis];
        else if (bounds.max[axis] < viewBounds.max[axis])
            offset[axis] = viewBounds.max[axis] - bounds.max[axis];
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* moved = content.get();
    if (!moved) return;
    glm::vec2 current = moved->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Skipping an equal position saves placing the whole content subtree again.
    if (position != current) moved->SetAnchoredPosition(position);
}

// Ends any glide, so the speed measured during the coming drag builds up from zero.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = glm::vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* moved = content.get();
    if (!moved || !isActiveAndEnabled()) return;
    glm::vec2 local;
    if (!rect_utility::ScreenPointToLocalPointInRectangle(view(), data.position, data.pressEventCamera, local)) return;
    // The pointer is kept in the view's space, which does not move with the content. If the
    // conversion fails, dragging_ is not set here and no drag starts.
    pointerStart_ = local;
    contentStart_ = moved->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* moved = content.get();
    if (!dragging_ || !moved) return;
    glm::vec2 local;
    if (!rect_utility::ScreenPointToLocalPointInRectangle(view(), data.position, data.pressEventCamera, local)) return;
    // Worked out from the start of the drag each time, not added to the last position, so the
    // resistance does not pile up from event to event.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    const glm::vec2 offset = Offset(position - moved->anchoredPosition());
    position += offset;
    // `position` is now at the edge, and part of the pull is given back. Pulled 20 past the edge
    // of a view of 100, the content shows about 9.9 of it.
    if (movementType == MovementType::Elastic) {
        const Bounds viewBounds = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewBounds.size()[axis]);
    }
    SetContentPosition(position);
}

// velocity_ is kept, for OnLateFrame to glide on with.
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0);
}

void ScrollRect::OnLateFrame() {
    RectTransform* moved = content.get();
    if (!moved) return;
    if (!laidOut_) {
        // Before the first layout step the rectangles hold no real sizes yet: lay out first, so
        // that the content is not sprung towards edges that are not there.
        laidOut_ = true;
        Canvas::ForceUpdateCanvases();
        // Starts the speed measurement from the laid-out place.
        previousPosition_ = moved->anchoredPosition();
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    const glm::vec2 offset = Offset(glm::vec2(0));
    if (!dragging_ && dt > 0 && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
        glm::vec2 position = moved->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                // The spring takes over the glide's speed, so a fling past the edge runs on into
                // it. The floor on elasticity keeps the smoothing time above zero.
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, std::max(elasticity, 1e-3f), dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 is 135 after one second, however many frames that took.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                // The decay alone would never reach zero; below one unit a second the content
                // rests.
                if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += Offset(position - moved->anchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Blends in the speed of the last frame, 20% of it at dt 0.02 and all of it from 0.1 up,
        // so one jerky frame does not decide the fling.
        const glm::vec2 speed = (moved->anchoredPosition() - previousPosition_) / dt;
        velocity_ = glm::mix(velocity_, speed, std::min(dt * 10, 1.0f));
    }
    previousPosition_ = moved->anchoredPosition();
    const glm::vec2 now = normalizedPosition();
    // Compares positions, not causes, so a drag, a setter or a resize of the content can all raise
    // the event. The starting value -1 marks that nothing was reported yet, and the first position
    // is stored silently.
    if (now != reported_) {
        const bool first = reported_ == glm::vec2(-1);
        reported_ = now;
        if (!first) onValueChanged.Invoke(now);
    }
}

// For a view of 0..100 and content at -50..250, 200 units are hidden and the result is 50 / 200 =
// 0.25. Content pulled past an edge gives values below 0 or above 1. With nothing hidden, the
// division is replaced by 0 or 1.
glm::vec2 ScrollRect::normalizedPosition() const {
    const Bounds viewBounds = ViewBounds(), bounds = ContentBounds();
    glm::vec2 result(0);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.size()[axis] - viewBounds.size()[axis];
        if (hidden <= 1e-4f)
            result[axis] = viewBounds.min[axis] > bounds.min[axis] ? 1.0f : 0.0f;
        else
            result[axis] = (viewBounds.min[axis] - bounds.min[axis]) / hidden;
    }
    return result;
}

// Inverts normalizedPosition: 0.25 with 200 hidden and the view's edge at 0 puts the content's
// edge at -50. The value is not clamped, and an axis closed to dragging moves too. The event
// follows from the next OnLateFrame.
void ScrollRect::SetAxis(float value, int axis) {
    RectTransform* moved = content.get();
    if (!moved) return;
    const Bounds viewBounds = ViewBounds(), bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - viewBounds.size()[axis];
    const float wantedMin = viewBounds.min[axis] - value * hidden;
    glm::vec2 position = moved->anchoredPosition();
    position[axis] += wantedMin - bounds.min[axis];
    // A difference of rounding size must not stop a glide; a real jump does, or the old speed
    // would carry the content on from the new place.
    if (std::abs(position[axis] - moved->anchoredPosition()[axis]) > 1e-4f) {
        moved->SetAnchoredPosition(position);
        velocity_[axis] = 0;
    }
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    SetAxis(value.x, 0);
    SetAxis(value.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetAxis(value, 0);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetAxis(value, 1);
}

}  // namespace tf
