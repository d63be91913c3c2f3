/*
 * Sets an image's fill amount on each frame from where progress lies between min and max, using
 * the image that OnEnable looked up.
 */
#include "framework/bindings/ui_progress_bar.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tf {
namespace {

// A range narrower than this has no inside to fill.
constexpr float kEmptyRange = 0.000001f;

}  // namespace

void UIProgressBar::Describe(Type<UIProgressBar>& type) {
    type.Field("progress", &UIProgressBar::progress);
    type.Field("min", &UIProgressBar::min);
    type.Field("max", &UIProgressBar::max);
    type.Field("reverse", &UIProgressBar::reverse);
}

void UIProgressBar::OnEnable() {
    img = object().Get<UiImage>();
    if (!img) throw std::logic_error("UIProgressBar on " + object().name() + " needs an Image on its object");
}

void UIProgressBar::OnFrame() {
    UiImage* image = img.get();
    if (!image) return;  // reported when it was enabled
    const float low = min.Value();
    const float range = max.Value() - low;
    // From 20 to 70, a progress of 30 gives 10 / 50 = 0.2, or 0.8 when reversed. A range running
    // downward works too, as both differences change sign. An empty range counts as 0, which
    // reverse turns into a full bar.
    const float fill = std::abs(range) > kEmptyRange ? (progress.Value() - low) / range : 0;
    image->fillAmount = std::clamp(reverse ? 1 - fill : fill, 0.0f, 1.0f);
}

}  // namespace tf
