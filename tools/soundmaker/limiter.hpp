// A gentle look-ahead peak limiter for the short effects: it turns the gain down smoothly a
// little before each peak that would pass the ceiling and lets it back up over a few tens of
// milliseconds, so a sharp attack does not hold the rest of the sound down. Its ramps are longer
// than a cycle of the lowest notes, so it moves with a sound's outline and does not bend single
// waves out of shape (which would leave DC behind).
#pragma once

#include "dsp.hpp"

namespace kerb::soundmaker {

// Keeps every sample at or under `ceiling` (linear).
void limit(Track& track, double ceiling);

} // namespace kerb::soundmaker
