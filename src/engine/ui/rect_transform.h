#pragma once

#include "engine/scene/transform.h"

#include <glm/glm.hpp>

#include <array>

namespace tf {

class Camera;

/// An axis-aligned rectangle: its lower left corner and its size.
struct Rect {
    glm::vec2 position{0};
    glm::vec2 size{0};

    glm::vec2 min() const { return position; }
    glm::vec2 max() const { return position + size; }
    glm::vec2 center() const { return position + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    bool Contains(glm::vec2 point) const {
        return point.x >= position.x && point.y >= position.y && point.x <= position.x + size.x &&
               point.y <= position.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

/// The transform of an interface object: a rectangle placed in its parent's rectangle by two anchor
/// points (fractions of the parent's size), a pivot (the point of its own rectangle that sits at its
/// position) and, from the anchors, an offset and a size delta. When both anchors of an axis meet, the
/// size delta is the size; when they differ, the rectangle stretches with the parent.
///
/// The local position follows from those values; moving the transform directly (a tween of its
/// position) moves the anchored position with it.
class RectTransform : public Transform {
public:
    static void Describe(Type<RectTransform>& type);

    RectTransform();

    glm::vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 value);
    /// Both anchors at once.
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return pivot_; }
    void SetPivot(glm::vec2 value);
    /// Where the pivot sits, from the point between the anchors that the pivot picks.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 value);
    /// The lower left corner relative to the lower left anchor, and the upper right corner relative
    /// to the upper right anchor.
    glm::vec2 offsetMin() const;
    void SetOffsetMin(glm::vec2 value);
    glm::vec2 offsetMax() const;
    void SetOffsetMax(glm::vec2 value);
    /// Sets the size along one axis, keeping the anchors (and the pivot's place).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    /// The rectangle in its own local space: the pivot is at the origin.
    Rect rect() const;
    /// The corners in world space: lower left, upper left, upper right, lower right.
    std::array<glm::vec3, 4> worldCorners() const;
    void GetWorldCorners(glm::vec3 corners[4]) const;

    /// Puts the transform where the rectangle's values say, then its rectangle children in it. The
    /// setters do this themselves; the layout pass does it for every interface object each frame, so
    /// that changes of a parent's size reach the children.
    void Place();

private:
    /// Takes over a move of the local position made by other code since the last placing.
    void Adopt() const;
    glm::vec2 AnchorReference() const;
    void PlaceChildren();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    mutable glm::vec2 anchoredPosition_{0};
    glm::vec2 sizeDelta_{100};

    mutable glm::vec2 placed_{0};      // the local x and y written by the last placing
    mutable glm::vec2 placedFrom_{0};  // the anchor reference of that placing
    mutable bool placedValid_ = false;
};

/// Conversions between screen points (pixels from the bottom left) and interface rectangles. `camera`
/// is the canvas's camera: nullptr for an overlay canvas, whose world units are screen pixels.
namespace rect_utility {

/// The screen point of a world point.
glm::vec2 WorldToScreenPoint(const Camera* camera, glm::vec3 world);
/// The point of the rectangle's plane under a screen point, in the rectangle's local space; false
/// when the plane is seen edge on or lies behind the camera.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec2& local);
/// The same point in world space.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec3& world);
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen, const Camera* camera);

}  // namespace rect_utility

}  // namespace tf
