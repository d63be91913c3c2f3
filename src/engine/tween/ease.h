#pragma once

namespace tf {

/// The shape of a tween's progress over its duration. In speeds up from rest, Out slows down into
/// the end, InOut does both. Back overshoots, Elastic springs and Bounce bounces off the end.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Overshoot of the Back eases when none is given.
inline constexpr float kBackOvershoot = 1.70158f;
/// Period of the Elastic eases, as a share of the duration, when none is given (InOut uses 1.5 times it).
inline constexpr float kElasticPeriod = 0.3f;

/// The eased progress for `t` in [0, 1]: 0 at 0 and 1 at 1; Back and Elastic leave [0, 1] in
/// between. `amplitude` is Back's overshoot and Elastic's peak height (values below 1 count as 1);
/// `period` is the time of one Elastic swing as a share of the duration. Zero picks the defaults.
/// Other eases ignore both.
float Eased(Ease ease, float t, float amplitude = 0, float period = 0);

/// Registers the eases' names ("OutQuad"...) for content.
void RegisterEaseNames();

}  // namespace tf
