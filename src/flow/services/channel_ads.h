#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

#include <string>

namespace tf {

/// The rectangle on a screen that hosts the channel's native advertisements.
class OriginAdsRect : public Component {
public:
    static void Describe(Type<OriginAdsRect>& type);

    static constexpr float kDrop = 0.125f;        // of the smaller side: how far the area moves down
    static constexpr float kHeightShare = 0.56f;  // the area's height, of the smaller side

    /// The instance found first, or the first in the loaded scenes once that one is gone.
    static OriginAdsRect* Instance();

    /// Lays the native area into the rectangle: the smaller side wide, a little over half of it high.
    void Init();
    /// Opens the channel's native advertisement in the area; before the rectangle has started,
    /// only remembers the name, and the start opens it.
    void ShowAds(const std::string& adName);
    void HideAds(const std::string& adName);
    bool initialized() const { return static_cast<bool>(rectTrans); }

    Ref<RectTransform> realTrans;

protected:
    void OnStart() override;
    /// A development aid: the key T lays the area out again (moving it down once more).
    void OnFrame() override;

private:
    void Open(const std::string& adName);

    Ref<RectTransform> rectTrans;
    std::string adsName;
};

/// The game's own quit dialog: time stands still while it is open, with a native advertisement.
class QuitScreen : public Component {
public:
    static void Describe(Type<QuitScreen>& type);

    /// Shows the dialog, stops time and opens its advertisements.
    void OpenPanel();

    Ref<Button> btn_sure;
    Ref<Button> btn_stay;

protected:
    void OnCreate() override;
};

/// A simpler quit panel whose buttons content binds.
class ExitPanel : public Component {
public:
    static void Describe(Type<ExitPanel>& type);
    void SureClick();
    void CancleClick();
};

}  // namespace tf
