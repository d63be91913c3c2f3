#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

#include <vector>

namespace tf {

class RectTransform;
class UiImage;

/// The full-screen wipe: it opens every level a moment after the scene starts and closes the view
/// before the next scene loads. Whoever needs to act once the view is covered or uncovered adds a
/// handler to `onInEnd` or `onOutEnd`; to replace what is there, clear the event first.
class UITransition : public Component {
public:
    static void Describe(Type<UITransition>& type);

    float scMax = 33;      // scale when fully open
    float scMin = 0.2f;    // scale when closed
    float inTime = 0.3f;   // seconds of the closing tween
    float outTime = 0.3f;  // seconds of the opening tween
    Ease inEase = Ease::InCubic;
    Ease outEase = Ease::OutCubic;
    std::vector<Ref<UiImage>> visuals;  // shown only while the wipe moves
    Ref<UiImage> blackness;             // plain black over the whole screen

    Event<> onInEnd;   // the view is covered (0.2 s after the black shows)
    Event<> onOutEnd;  // the view is uncovered

    /// Covers the view, then calls `onInEnd`.
    void In();
    /// Uncovers the view, then calls `onOutEnd`.
    void Out();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ShowVisuals(bool show);
    void ShowBlackness(bool show);

    Ref<RectTransform> _rt;
};

}  // namespace tf
