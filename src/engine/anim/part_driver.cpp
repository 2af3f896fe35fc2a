/*
 * Passes the frame's chosen delta time to the derived step, and falls back to the world's
 * PartAccess when the component has none.
 */
#include "engine/anim/part_driver.hpp"

#include "engine/core/world.hpp"

namespace kerb::engine::anim {

void PartDriver::update() {
    const Time& t = world().time();
    step(unscaled ? t.unscaledDeltaTime : t.deltaTime);
}

const PartAccess& PartDriver::partAccess() const {
    return access ? *access : world().statics<PartAccess>();
}

} // namespace kerb::engine::anim
