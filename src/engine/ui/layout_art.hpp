// Pictures named by a built layout, made known to the world's art cache so that
// the cache can make them when they are first drawn. A layout names its art by
// file; the cache only makes what it has been told of.
#pragma once

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace kerb::engine {

// Registers the art of every picture under `root`, inactive ones included. Does
// nothing in a world that draws nothing.
void registerLayoutArt(World& world, const Object& root);

} // namespace kerb::engine
