#pragma once

#include "engine/tween/tween.h"

namespace tf {

class CanvasGroup;
class Graphic;
class Transform;

/// Sets the scale to `from` and springs it to `to` (OutElastic, amplitude 1, period 1).
TweenHandle Pop(Transform& transform, float from, float to, float duration, const TweenOptions& extra = {});
/// Fades a graphic's alpha to `to`.
TweenHandle FadeTo(Graphic& graphic, float to, float duration, const TweenOptions& options = {});
/// Fades a canvas group's alpha to `to`.
TweenHandle FadeTo(CanvasGroup& group, float to, float duration, const TweenOptions& options = {});

}  // namespace tf
