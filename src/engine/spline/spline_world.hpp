// The world's spline followers, moved on in the frame's routine phase with
// scaled time, after the per-frame steps that start and stop them.
#pragma once

#include "engine/core/world.hpp"
#include "engine/spline/spline_system.hpp"

namespace kerb::engine {

class SplineWorld final : public System {
  public:
    explicit SplineWorld(World& world) {
        world.onPhase(
            Phase::Routines, [this, &world] { followers_.update(world.time().deltaTime); }, 50);
    }
    [[nodiscard]] SplineSystem& followers() { return followers_; }

  private:
    SplineSystem followers_;
};

} // namespace kerb::engine
