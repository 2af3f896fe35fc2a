// The world's tweens: one manager, advanced on each fixed step (tweens set to
// the fixed update) and in the frame's tween phase (scaled, then unscaled).
#pragma once

#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"

namespace kerb::engine {

class TweenSystem final : public System {
  public:
    explicit TweenSystem(World& world) {
        // Fixed-step tweens move after fixed-step routines and before triggers.
        world.onPhase(
            Phase::Fixed, [this, &world] { manager_.update(UpdateKind::Fixed, world.time().fixedDeltaTime); },
            0);
        world.onPhase(Phase::Tweens, [this, &world] {
            manager_.update(UpdateKind::Normal, world.time().deltaTime);
            manager_.update(UpdateKind::Unscaled, world.time().unscaledDeltaTime);
        });
    }
    [[nodiscard]] TweenManager& manager() { return manager_; }
    // A source of draws in [0, 1) from the world's generator, for shakes.
    static auto randomSource(World& world) {
        return [&world] { return static_cast<float>(world.random().next01()); };
    }

  private:
    TweenManager manager_;
};

} // namespace kerb::engine
