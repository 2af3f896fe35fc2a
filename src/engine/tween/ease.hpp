// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to
// the share of the change it has made. Back and Elastic leave [0, 1] on the way.
#pragma once

namespace kerb::engine {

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

// The easing a tween gets unless it is given another.
inline constexpr Ease defaultEase = Ease::OutQuad;

// The eased share at progress t; t is clamped to [0, 1], and every curve gives 0 at 0 and 1 at 1.
[[nodiscard]] float evaluate(Ease ease, float t);

} // namespace kerb::engine
