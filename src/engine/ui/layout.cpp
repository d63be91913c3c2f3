/*
 * Sizes and places interface rectangles by walking down from the root canvases. On each active
 * object the fitters run first, then the layout groups, then the children, so a group divides a
 * rectangle that its own fitter has already sized. Groups and fitters both get their figures from
 * LayoutSizesOf, which merges what an object's components ask for, while Measure adds up a group's
 * children. Rectangles are mostly written only where a value differs.
 */
#include "engine/ui/layout.h"

#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

#include <algorithm>

namespace tf {
namespace {

// Keeps the children's order, which is the order along the group. Inactive children and those that
// ignore layout take neither room nor spacing.
std::vector<RectTransform*> LaidOutChildren(const Transform& parent) {
    std::vector<RectTransform*> children;
    for (Transform* child : parent.children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (rect && rect->object().activeSelf() && !IgnoresLayout(*rect)) children.push_back(rect);
    }
    return children;
}

// An inactive object ends the walk for its whole subtree. A child's own fitter runs after its
// parent's group has placed it.
void LayOut(SceneObject& object) {
    if (!object.activeSelf()) return;
    for (ContentSizeFitter* fitter : object.GetAll<ContentSizeFitter>())
        if (fitter->enabled()) fitter->Fit();
    for (LayoutGroup* group : object.GetAll<LayoutGroup>())
        if (group->enabled()) group->Arrange();
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) LayOut(child->object());
}

// A negative override means not set; zero is a real value and replaces the component's own.
float Pick(float own, float override) {
    return override >= 0 ? override : own;
}

}  // namespace

void RectPadding::Describe(Type<RectPadding>& type) {
    type.Field("left", &RectPadding::left);
    type.Field("right", &RectPadding::right);
    type.Field("top", &RectPadding::top);
    type.Field("bottom", &RectPadding::bottom);
}

void LayoutElement::Describe(Type<LayoutElement>& type) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    type.Field("minWidth", &LayoutElement::minWidth);
    type.Field("minHeight", &LayoutElement::minHeight);
    type.Field("preferredWidth", &LayoutElement::preferredWidth);
    type.Field("preferredHeight", &LayoutElement::preferredHeight);
    type.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    type.Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

float LayoutElement::minSize(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? minWidth : minHeight;
}
float LayoutElement::preferredSize(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? preferredWidth : preferredHeight;
}
float LayoutElement::flexibleSize(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? flexibleWidth : flexibleHeight;
}

// One enabled element with the flag is enough, whatever other elements on the object say.
bool IgnoresLayout(const RectTransform& rect) {
    for (LayoutElement* element : rect.object().GetAll<LayoutElement>())
        if (element->enabled() && element->ignoreLayout) return true;
    return false;
}

// Takes the largest request among the enabled components, then lets the first enabled
// LayoutElement replace individual figures. If a component prefers 120 and the element sets a
// preferred width of 80 with the rest at -1, the result prefers 80 and keeps the component's
// minimum.
LayoutSizes LayoutSizesOf(const RectTransform& rect, RectAxis axis) {
    LayoutSizes sizes;
    float flexible = -1;
    const LayoutElement* overrides = nullptr;
    for (const auto& component : rect.object().components()) {
        if (!component->enabled()) continue;
        // Tested before the general interface so that its figures act as overrides and do not
        // enter the maxima; further LayoutElements are skipped.
        if (auto* element = dynamic_cast<const LayoutElement*>(component.get())) {
            if (!overrides) overrides = element;
            continue;
        }
        if (auto* element = dynamic_cast<const ILayoutElement*>(component.get())) {
            sizes.min = std::max(sizes.min, element->minSize(axis));
            sizes.preferred = std::max(sizes.preferred, element->preferredSize(axis));
            flexible = std::max(flexible, element->flexibleSize(axis));
        }
    }
    if (overrides) {
        sizes.min = Pick(sizes.min, overrides->minSize(axis));
        sizes.preferred = Pick(sizes.preferred, overrides->preferredSize(axis));
        flexible = Pick(flexible, overrides->flexibleSize(axis));
    }
    sizes.flexible = std::max(flexible, 0.0f);
    // Runs after the overrides, so preferred is never below min: an overriding minimum of 100
    // lifts a preferred 80 to 100.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::padding);
    type.Field("spacing", &LayoutGroup::spacing);
    type.Field("childAlignment", &LayoutGroup::childAlignment);
    type.Field("childControlWidth", &LayoutGroup::childControlWidth);
    type.Field("childControlHeight", &LayoutGroup::childControlHeight);
    type.Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth);
    type.Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}

void HorizontalLayoutGroup::Describe(Type<HorizontalLayoutGroup>& type) {
    type.Base<LayoutGroup>();
}

void VerticalLayoutGroup::Describe(Type<VerticalLayoutGroup>& type) {
    type.Base<LayoutGroup>();
}

namespace {

struct ChildSizes {
    float min, preferred, flexible;
};

// A child the group does not control counts with its present size as both minimum and preferred,
// so it neither shrinks nor grows. Forced expansion raises the flexible share to at least 1 and
// keeps a larger one.
ChildSizes SizesFor(const RectTransform& child, int axis, bool control, bool expand) {
    ChildSizes sizes{};
    if (control) {
        const LayoutSizes asked = LayoutSizesOf(child, static_cast<RectAxis>(axis));
        sizes = {asked.min, asked.preferred, asked.flexible};
    } else {
        const float size = child.rect().size[axis];
        sizes = {size, size, 0};
    }
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

}  // namespace

// Along the group's direction sizes add up with a gap before each child but the first; across it
// the largest child decides. Three children preferring 50, with spacing 10 and padding 5 on both
// sides, prefer 150 + 20 + 10 = 180 along and 50 + 10 = 60 across, if the padding is the same
// there. With no children just the padding is left.
LayoutGroup::Totals LayoutGroup::Measure(int axis) const {
    const bool along = (axis == 1) == vertical();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    Totals totals;
    const std::vector<RectTransform*> children = LaidOutChildren(transform());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const ChildSizes sizes = SizesFor(*children[i], axis, control, expand);
        if (along) {
            const float gap = i > 0 ? spacing : 0.0f;
            totals.min += sizes.min + gap;
            totals.preferred += sizes.preferred + gap;
            totals.flexible += sizes.flexible;
        } else {
            totals.min = std::max(totals.min, sizes.min);
            totals.preferred = std::max(totals.preferred, sizes.preferred);
            totals.flexible = std::max(totals.flexible, sizes.flexible);
        }
    }
    totals.min += pad;
    totals.preferred += pad;
    return totals;
}

float LayoutGroup::minSize(RectAxis axis) const {
    return Measure(static_cast<int>(axis)).min;
}
float LayoutGroup::preferredSize(RectAxis axis) const {
    return Measure(static_cast<int>(axis)).preferred;
}
float LayoutGroup::flexibleSize(RectAxis axis) const {
    // Reduces the total to a yes or no, so a group holding three flexible children asks its parent
    // for one share, not three. The -1 stands for no request and ends as 0 in LayoutSizesOf.
    return Measure(static_cast<int>(axis)).flexible > 0 ? 1.0f : -1.0f;
}

void LayoutGroup::Arrange() {
    // ArrangeAxis casts the transform without checking, so this test has to come first.
    if (!dynamic_cast<RectTransform*>(&transform())) return;
    // Widths are settled before heights are measured, which matters for a child whose height
    // depends on its width.
    ArrangeAxis(0);
    ArrangeAxis(1);
}

// Handles one axis, 0 for horizontal and 1 for vertical. Along the group, children share the inner
// length one after another; across it, each is sized and aligned on its own.
void LayoutGroup::ArrangeAxis(int axis) {
    auto& own = static_cast<RectTransform&>(transform());
    const bool along = (axis == 1) == vertical();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float before = axis == 0 ? padding.left : padding.top;
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const float inner = own.rect().size[axis] - pad;
    // Alignment values run row by row, three to a row: 5 gives column 2 and row 1, which is right
    // and middle, or factors 1 and 0.5.
    const int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    const float alignment = (axis == 0 ? static_cast<float>(column) : static_cast<float>(row)) * 0.5f;
    // Spare room is split by the alignment factor. With 10 before, 300 inside and 100 required,
    // the middle starts at 10 + 200 * 0.5 = 110. A negative remainder shifts centred or
    // far-aligned content back past the near edge.
    auto startOffset = [&](float required) { return before + (inner - required) * alignment; };

    // Children sit from the left, or from the top, with anchors on that corner.
    auto place = [&](RectTransform& child, float position, float size) {
        glm::vec2 anchorMin = child.anchorMin(), anchorMax = child.anchorMax();
        // Both anchors meet on this axis, so the size delta can be set to the size itself; the
        // other axis keeps its values.
        anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
        if (anchorMin != child.anchorMin() || anchorMax != child.anchorMax()) child.SetAnchors(anchorMin, anchorMax);
        if (control && child.sizeDelta()[axis] != size) {
            glm::vec2 delta = child.sizeDelta();
            delta[axis] = size;
            child.SetSizeDelta(delta);
        }
        const float pivot = child.pivot()[axis];
        glm::vec2 anchored = child.anchoredPosition();
        // Distances from the top are positive in `position` but negative as anchored y. A child at
        // 30 with height 40 and pivot 0.5 gets -30 - 20 = -50.
        anchored[axis] = axis == 0 ? position + size * pivot : -position - size * (1 - pivot);
        if (anchored != child.anchoredPosition()) child.SetAnchoredPosition(anchored);
    };

    const std::vector<RectTransform*> children = LaidOutChildren(transform());
    if (along) {
        const Totals totals = Measure(axis);
        // Padding comes off again because `inner` excludes it; the spacing stays in both sums.
        const float sumMin = totals.min - pad, sumPreferred = totals.preferred - pad;
        // Shrinks children evenly between preferred and minimum. Two children of minimum 50 and
        // preferred 100, with spacing 10 in an inner length of 160, give (160 - 110) / (210 - 110)
        // = 0.5, so each gets 75. Equal sums take 1, which avoids dividing by zero. Below the
        // summed minimum the factor stays 0 and the children overflow.
        const float lerp =
            sumPreferred > sumMin ? std::clamp((inner - sumMin) / (sumPreferred - sumMin), 0.0f, 1.0f) : 1.0f;
        // Room beyond the preferred sum is dealt out by flexible weight: with 310 inside, 210
        // preferred and a total weight of 2, a child of weight 1 gains 50.
        const float perFlexible =
            inner > sumPreferred && totals.flexible > 0 ? (inner - sumPreferred) / totals.flexible : 0.0f;
        float position = before;
        // Alignment has an effect here when nothing is flexible and room is left over; otherwise
        // the row starts at the padding.
        if (totals.flexible <= 0 && sumPreferred < inner) position = startOffset(sumPreferred);
        for (RectTransform* child : children) {
            const ChildSizes sizes = SizesFor(*child, axis, control, expand);
            const float size = control ? sizes.min + (sizes.preferred - sizes.min) * lerp + sizes.flexible * perFlexible
                                       : child->rect().size[axis];
            place(*child, position, size);
            position += size + spacing;
        }
        return;
    }
    for (RectTransform* child : children) {
        const ChildSizes sizes = SizesFor(*child, axis, control, expand);
        // Across the group a flexible child fills the inner length and others stop at their
        // preferred size. With minimum 50 and preferred 120, an inner length of 200 gives 120, or
        // 200 if flexible, and an inner length of 40 gives 50. The inner max keeps the upper bound
        // from falling below the lower one, which std::clamp requires.
        const float size =
            control ? std::clamp(inner, sizes.min, std::max(sizes.min, sizes.flexible > 0 ? inner : sizes.preferred))
                    : child->rect().size[axis];
        place(*child, startOffset(size), size);
    }
}

void ContentSizeFitter::Describe(Type<ContentSizeFitter>& type) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    type.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// The width is applied before the height is measured, so a height that depends on the width uses
// the new one.
void ContentSizeFitter::Fit() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) return;
    const FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        const LayoutSizes sizes = LayoutSizesOf(*rect, static_cast<RectAxis>(axis));
        const float size = modes[axis] == FitMode::MinSize ? sizes.min : sizes.preferred;
        // The tolerance keeps rounding differences from rewriting the rectangle on each run.
        if (std::abs(rect->rect().size[axis] - size) > 1e-4f)
            rect->SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis), size);
    }
}

// Nested canvases are updated before the root's tree is laid out, since the walk passes through
// them and reads their rectangles.
void UiLayout::Run() {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        canvas->UpdatePlacement();
        for (Canvas* inner : canvas->object().GetAllInChildren<Canvas>())
            if (inner != canvas) inner->UpdatePlacement();
        LayOut(canvas->object());
    }
}

// Works downward from `root`: ancestors are not measured again, so a parent group sees a changed
// size at its own next layout. The root is placed first because the walk reads its rectangle.
void UiLayout::ForceRebuildLayoutImmediate(RectTransform& root) {
    root.Place();
    LayOut(root.object());
}

}  // namespace tf
