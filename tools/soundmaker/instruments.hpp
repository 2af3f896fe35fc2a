// The voices that the effects and the music share: struck and plucked tones built from freely
// decaying partials, a soft pad, and the music's small percussion.
#pragma once

#include "dsp.hpp"

#include <array>
#include <span>

namespace kerb::soundmaker {

// One sine of a struck tone: its frequency as a ratio to the note's, its level and its decay
// time constant in seconds.
struct Partial {
    double ratio;
    double gain;
    double tau;
};

struct Voice {
    std::span<const Partial> partials;
    double attack;  // seconds of raised-cosine onset; a millisecond or two still sounds struck
    double release; // seconds of damping once the note is let go
};

inline constexpr std::array kToyPianoPartials{Partial{1.0, 1.0, 0.5}, Partial{2.0, 0.35, 0.18},
                                              Partial{3.0, 0.12, 0.08}, Partial{4.2, 0.08, 0.03}};
inline constexpr Voice kToyPiano{kToyPianoPartials, 0.002, 0.08};

// A metal bar's partials are far from harmonic, which makes it ring like a bell.
inline constexpr std::array kGlockenspielPartials{Partial{1.0, 1.0, 0.9}, Partial{2.76, 0.35, 0.25},
                                                  Partial{5.40, 0.15, 0.08}, Partial{8.93, 0.06, 0.03}};
inline constexpr Voice kGlockenspiel{kGlockenspielPartials, 0.0015, 0.15};

inline constexpr std::array kMarimbaPartials{Partial{1.0, 1.0, 0.35}, Partial{3.93, 0.25, 0.06},
                                             Partial{9.2, 0.05, 0.015}};
inline constexpr Voice kMarimba{kMarimbaPartials, 0.003, 0.06};

inline constexpr std::array kBassPartials{Partial{1.0, 1.0, 0.45}, Partial{2.0, 0.4, 0.2},
                                          Partial{3.0, 0.15, 0.1}, Partial{4.0, 0.06, 0.06}};
inline constexpr Voice kBass{kBassPartials, 0.006, 0.06};

inline constexpr std::array kWoodBlockPartials{Partial{1.0, 1.0, 0.03}, Partial{2.28, 0.4, 0.015}};
inline constexpr Voice kWoodBlock{kWoodBlockPartials, 0.0008, 0.02};

// A note of `hz` on a struck voice, let go after `held` seconds. Partials that would pass the
// top of hearing are left out.
[[nodiscard]] Track struck(const Voice& voice, double hz, double held);

// A soft, slowly swelling chord tone of two detuned saws under a low-pass.
[[nodiscard]] Track pad(double hz, double held);

// A round, soft kick: a sine that drops quickly in pitch.
[[nodiscard]] Track kick();

// A short tick of high noise; `noise` is the caller's, so a pattern of ticks never repeats exactly.
[[nodiscard]] Track shaker(Noise& noise);

} // namespace kerb::soundmaker
