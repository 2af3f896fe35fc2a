// A little room reverb: damped feedback combs in parallel feeding all-passes in series. It is
// linear and time-invariant, which the music's loop relies on: the tail that runs past the loop's
// end can be folded onto its start and sounds as a repeat would.
#pragma once

#include "dsp.hpp"

namespace kerb::soundmaker {

struct Room {
    double size = 1.0;     // scales the delays; 1 is a small, bright room
    double decay = 0.78;   // comb feedback, 0..1: the tail's length
    double damping = 0.35; // high frequencies lost each echo, 0..1
};

// The wet signal of `in` in the room, `tail` seconds longer than the input. Channel 1 uses
// slightly longer delays than channel 0, so a pair of them gives a wide stereo tail.
[[nodiscard]] Track reverberate(const Track& in, const Room& room, double tail, int channel = 0);

} // namespace kerb::soundmaker
