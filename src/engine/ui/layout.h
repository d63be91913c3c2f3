#pragma once

#include "engine/render/text_mesh.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace tf {

/// Space kept free inside a layout group's rectangle, in units.
struct RectPadding {
    static void Describe(Type<RectPadding>& type);
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Sets the sizes a layout group gives this object, overriding what its graphic or group asks
/// (a negative value leaves that one alone), or takes it out of the layout.
class LayoutElement : public Component, public ILayoutElement {
public:
    static void Describe(Type<LayoutElement>& type);

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    float minSize(RectAxis axis) const override;
    float preferredSize(RectAxis axis) const override;
    float flexibleSize(RectAxis axis) const override;
};

/// Lines up the active children of its rectangle in a row or a column, `spacing` apart inside
/// `padding`, placed within the rest by `childAlignment`. With `childControlWidth`/`Height` it sets
/// the children's sizes from what they ask (least, preferred, flexible); with `childForceExpand...`
/// they share out the space left over.
class LayoutGroup : public Component, public ILayoutElement {
public:
    static void Describe(Type<LayoutGroup>& type);

    RectPadding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    /// Sets the children's places and sizes now.
    void Arrange();

    float minSize(RectAxis axis) const override;
    float preferredSize(RectAxis axis) const override;
    float flexibleSize(RectAxis axis) const override;

protected:
    LayoutGroup() = default;
    virtual bool vertical() const = 0;

private:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    Totals Measure(int axis) const;
    void ArrangeAxis(int axis);
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    static void Describe(Type<HorizontalLayoutGroup>& type);

protected:
    bool vertical() const override { return false; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(Type<VerticalLayoutGroup>& type);

protected:
    bool vertical() const override { return true; }
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Sizes its own rectangle to what its content asks, along the axes it is told to.
class ContentSizeFitter : public Component {
public:
    static void Describe(Type<ContentSizeFitter>& type);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
};

/// What one object asks of a layout, gathered from its components.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};
LayoutSizes LayoutSizesOf(const RectTransform& rect, RectAxis axis);
bool IgnoresLayout(const RectTransform& rect);

/// The interface's layout step: places every rectangle below the root canvases, sizes the fitted
/// ones and arranges the groups, parents before children.
class UiLayout {
public:
    static void Run();
    /// Lays out one subtree now, for code that reads sizes straight after changing content.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace tf
