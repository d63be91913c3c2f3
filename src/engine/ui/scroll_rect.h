#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace tf {

enum class MovementType { Unrestricted, Elastic, Clamped };

/// Lets a finger drag `content` about inside `viewport` (its own rectangle when unset), along the axes
/// allowed. Let go, the content keeps moving with the speed it had and slows down (`inertia`,
/// `decelerationRate`: the fraction of speed kept after a second); pulled past its edges it springs
/// back (`Elastic`, taking about `elasticity` seconds) or stops there (`Clamped`). Runs on real time.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    static void Describe(Type<ScrollRect>& type);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds
    bool inertia = true;
    float decelerationRate = 0.135f;  // of the speed, kept after one second
    /// Raised with the normalised position whenever the content moved.
    Event<glm::vec2> onValueChanged;

    /// Units a second, in the viewport's space.
    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 value) { velocity_ = value; }
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity_ = glm::vec2(0); }

    /// 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void OnLateFrame() override;
    void OnDisable() override;

private:
    struct Bounds {
        glm::vec2 min{0}, max{0};
        glm::vec2 size() const { return max - min; }
    };
    RectTransform& view() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    glm::vec2 Offset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    void SetAxis(float value, int axis);

    glm::vec2 velocity_{0};
    bool dragging_ = false;
    glm::vec2 pointerStart_{0};
    glm::vec2 contentStart_{0};
    glm::vec2 previousPosition_{0};
    glm::vec2 reported_{-1};
    bool laidOut_ = false;
};

}  // namespace tf
