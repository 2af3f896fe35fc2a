// The benchmark suite: each file registers its benchmarks with the run's
// length. A full run plays each case for a fixed number of frames (so every
// case makes one game, and runs are alike); a smoke run gives each case a
// couple of iterations, enough to show that it still works.
#pragma once

namespace kerb::bench {

struct RunLength {
    bool smoke = false;
    [[nodiscard]] int iterations(int full) const { return smoke ? 2 : full; }
};

void registerFrameBenchmarks(const RunLength& run);
void registerLevelBenchmarks(const RunLength& run);
void registerRulesBenchmarks(const RunLength& run);
void registerTextBenchmarks(const RunLength& run);

} // namespace kerb::bench
