// The recipes of the game's seven sound clips: six short effects, mono, and the looping
// background music in stereo. Each builds its samples from fixed seeds; the levels are set
// afterwards from the loudness each clip is meant to have.
#pragma once

#include "dsp.hpp"

namespace kerb::soundmaker {

// A friendly engine rev as a car drives off.
[[nodiscard]] Track carRun();
// A soft, rubbery comic bump.
[[nodiscard]] Track carHit();
// A bright rising chime: the car is full.
[[nodiscard]] Track carFull();
// A small blip as a guest sits down.
[[nodiscard]] Track enterCar();
// A cheerful win jingle.
[[nodiscard]] Track levelComplete();
// A soft whoosh and pop as a pop-up opens.
[[nodiscard]] Track popupAppear();

// A light toy-town tune with bass, chords and melody. Its end runs on into its start: played
// in a loop it has no seam.
[[nodiscard]] Stereo backgroundMusic();

} // namespace kerb::soundmaker
