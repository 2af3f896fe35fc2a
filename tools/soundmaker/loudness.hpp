// Loudness as broadcast meters read it (K-weighted, gated, in LUFS), and the gain that brings a
// sound to a target loudness without letting its peak pass a ceiling.
#pragma once

#include "dsp.hpp"

#include <span>

namespace kerb::soundmaker {

// Integrated loudness over 400 ms blocks with the usual gates; a sound shorter than one block is
// measured as a single block of its own length. Silence reads as -inf.
[[nodiscard]] double loudness(std::span<const Track> channels);

// The gain to `targetLufs`, lowered where needed to keep the sample peak at or under `ceilingDb`.
[[nodiscard]] double levelGain(std::span<const Track> channels, double targetLufs, double ceilingDb);

[[nodiscard]] double toDb(double gain);
[[nodiscard]] double fromDb(double db);

} // namespace kerb::soundmaker
