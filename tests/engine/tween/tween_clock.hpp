// A virtual clock for driving a TweenManager in tests: frames of a fixed step,
// a binary fraction so that sums of steps stay exact.
#pragma once

#include "engine/tween/tween_manager.hpp"

#include <cmath>

namespace kerb::engine::test {

inline constexpr float frame = 0.125F;

struct TweenClock {
    TweenManager tweens;

    // Runs `seconds` worth of frames on one clock.
    void run(double seconds, UpdateKind kind = UpdateKind::Normal, float step = frame) {
        const auto frames = std::lround(seconds / step);
        for (long i = 0; i < frames; ++i)
            tweens.update(kind, step);
    }
};

} // namespace kerb::engine::test
