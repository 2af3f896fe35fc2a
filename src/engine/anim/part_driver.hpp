// What the animator and the part animation share: a component that writes
// clips onto its object's parts once a frame, on game time or, when
// `unscaled`, on real time, reaching pictures through its own PartAccess or
// the world's (`world.statics<anim::PartAccess>()`).
#pragma once

#include "engine/anim/pose.hpp"
#include "engine/core/component.hpp"

#include <optional>

namespace kerb::engine::anim {

class PartDriver : public Component {
  public:
    bool unscaled = false;
    std::optional<PartAccess> access;

    // Moves on by `seconds` of its clock and writes the pose; the per-frame step calls it.
    virtual void step(float seconds) = 0;
    void update() final;

  protected:
    [[nodiscard]] const PartAccess& partAccess() const;
};

} // namespace kerb::engine::anim
