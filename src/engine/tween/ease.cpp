/*
 * Computes an eased value without keeping any state: `evaluate` clamps the progress, has `curveOf`
 * split the easing into a family and a shape, and builds that shape out of calls to `easeIn`. A
 * new family therefore needs its "in" curve there and a run of three values in the enum.
 */
#include "engine/tween/ease.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kerb::engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float backOvershoot = 1.70158F;

float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

// Each family is written once as its "in" curve; "out" and "in-out" are derived from it.
float easeIn(Ease family, float t) {
    switch (family) {
    case Ease::InSine:
        return 1 - std::cos(t * pi / 2);
    case Ease::InQuad:
        return power(t, 2);
    case Ease::InCubic:
        return power(t, 3);
    case Ease::InQuart:
        return power(t, 4);
    case Ease::InQuint:
        return power(t, 5);
    case Ease::InExpo:
        // Without the case for 0 the curve would start at 2^-10, about 0.001.
        return t <= 0 ? 0 : std::pow(2.0F, 10 * t - 10);
    case Ease::InCirc:
        return 1 - std::sqrt(std::max(0.0F, 1 - t * t));
    case Ease::InBack:
        return t * t * ((backOvershoot + 1) * t - backOvershoot);
    case Ease::InElastic:
        if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
        return -std::pow(2.0F, 10 * t - 10) * std::sin((t * 10 - 10.75F) * (2 * pi / 3));
    case Ease::InBounce: {
        // The bounce is naturally an "out" curve; its "in" form is the mirror.
        const float u = 1 - t;
        constexpr float n = 7.5625F;
        constexpr float d = 2.75F;
        float out = 0;
        // Four parabolas joined end to end; u = 0.5 falls in the second, with out = 0.766 and a
        // result of 0.234.
        if (u < 1 / d) {
            out = n * u * u;
        } else if (u < 2 / d) {
            const float v = u - 1.5F / d;
            out = n * v * v + 0.75F;
        } else if (u < 2.5F / d) {
            const float v = u - 2.25F / d;
            out = n * v * v + 0.9375F;
        } else {
            const float v = u - 2.625F / d;
            out = n * v * v + 0.984375F;
        }
        return 1 - out;
    }
    default:
        return t;
    }
}

// Same order as the runs in Ease, because `curveOf` casts a remainder to it.
enum class Shape { In, Out, InOut };

struct Curve {
    Ease family; // the "in" member of the family
    Shape shape;
};

Curve curveOf(Ease ease) {
    if (ease == Ease::Linear) return {Ease::Linear, Shape::In};
    // Families are declared in runs of three: in, out, in-out.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    // The integer division drops the remainder: OutCubic has index 7, so 7 / 3 * 3 = 6 leads to
    // InCubic and 7 % 3 = 1 to Out.
    const auto family = static_cast<Ease>(static_cast<int>(Ease::InSine) + index / 3 * 3);
    return {family, static_cast<Shape>(index % 3)};
}

} // namespace

float evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0F, 1.0F);
    const Curve c = curveOf(ease);
    switch (c.shape) {
    case Shape::In:
        return easeIn(c.family, t);
    case Shape::Out:
        return 1 - easeIn(c.family, 1 - t);
    case Shape::InOut:
        // Each half is the curve at double speed and half height; InOutQuad at 0.75 gives 1 - 0.25
        // / 2 = 0.875.
        return t < 0.5F ? easeIn(c.family, 2 * t) / 2 : 1 - easeIn(c.family, 2 - 2 * t) / 2;
    }
    return t;
}

} // namespace kerb::engine
