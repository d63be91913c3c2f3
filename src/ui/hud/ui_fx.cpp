/*
 * Starts short tweens for scale and alpha, each writing straight to the object it is given.
 */
#include "ui/hud/ui_fx.h"

#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace tf {

TweenHandle Pop(Transform& transform, float from, float to, float duration, const TweenOptions& extra) {
    // The scale jumps to `from` at once, even when `extra` holds a delay.
    transform.SetLocalScale(glm::vec3(from));
    // Settings such as a delay in `extra` are kept; its ease, amplitude and period are
    // overwritten.
    TweenOptions options = extra;
    options.ease = Ease::OutElastic;
    options.amplitude = 1;
    options.period = 1;
    return Tween::Scale(transform, to, duration, options);
}

TweenHandle FadeTo(Graphic& graphic, float to, float duration, const TweenOptions& options) {
    Graphic* g = &graphic;
    // Only alpha is written, so a change of hue during the fade survives.
    return Tween::To(
        graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration, options);
}

TweenHandle FadeTo(CanvasGroup& group, float to, float duration, const TweenOptions& options) {
    CanvasGroup* g = &group;
    return Tween::To(
        group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration, options);
}

}  // namespace tf
