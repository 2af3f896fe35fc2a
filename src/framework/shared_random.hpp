// The run's random generator as the framework's static helpers reach it: the
// current world's, so that a seed gives the same draws.
#pragma once

#include "engine/core/random.hpp"
#include "engine/core/world.hpp"

#include <stdexcept>

namespace Vandrel::detail {

inline kerb::engine::Random& SharedRandom() {
    kerb::engine::World* world = kerb::engine::World::current();
    if (!world) throw std::logic_error("random draw with no current world");
    return world->random();
}

} // namespace Vandrel::detail
