#pragma once

namespace Sdk::Tween {

/// How a tween's progress maps onto its value: the standard easing equations.
enum class Ease {
    Unset,        ///< use the library's default ease (`Tweens::defaultEase`, OutQuad unless changed)
    Linear,       ///< constant speed
    InSine, OutSine, InOutSine,          ///< sine
    InQuad, OutQuad, InOutQuad,          ///< quadratic
    InCubic, OutCubic, InOutCubic,       ///< cubic
    InQuart, OutQuart, InOutQuart,       ///< quartic
    InQuint, OutQuint, InOutQuint,       ///< quintic
    InExpo, OutExpo, InOutExpo,          ///< exponential
    InCirc, OutCirc, InOutCirc,          ///< circular
    InElastic, OutElastic, InOutElastic, ///< elastic (amplitude and period parameters)
    InBack, OutBack, InOutBack,          ///< overshooting (overshoot parameter)
    InBounce, OutBounce, InOutBounce,    ///< bouncing
};

/// Eased progress for `t` in [0, 1]: 0 at 0 and 1 at 1 (Back and Elastic overshoot in between).
/// `overshoot` drives Back (default 1.70158) and the amplitude of Elastic; `period` is Elastic's period as a
/// fraction of the duration (0 for the default 0.3).
float Evaluate(Ease ease, float t, float overshoot = 1.70158f, float period = 0.0f);

} // namespace Sdk::Tween
