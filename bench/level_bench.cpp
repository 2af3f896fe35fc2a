// Loading the level again, as the replay button does: the wall time from the
// request until the new level is in play, and the memory the run holds, which
// must stay flat however often the level is loaded.
#include "bench_game.hpp"
#include "frame_stats.hpp"
#include "suite.hpp"

#include <benchmark/benchmark.h>

namespace kerb::bench {

namespace {

void reload(benchmark::State& state) {
    BenchGame game(GameSetup{});
    FrameStats loads;
    for (auto _ : state)
        loads.add(game.reload());
    loads.report(state, "reload");
    state.counters["resident_mb"] = residentMegabytes();
}

// One iteration: `count` reloads, the resident memory after the first ten
// (once caches and pools have grown) and after the last. Drawn, each level is
// drawn for a second after its load (with the counting renderer), so that its
// art is made and kept as a window's game keeps it.
void reloadMemory(benchmark::State& state, int count, bool drawn) {
    GameSetup setup;
    setup.drawing = drawn;
    setup.submitOnly = drawn;
    BenchGame game(setup);
    for (auto _ : state) {
        double settled = 0;
        double heapSettled = 0;
        for (int i = 0; i < count; ++i) {
            game.reload();
            for (int f = 0; drawn && f < 60; ++f)
                (void)game.frame();
            if (i + 1 == std::min(count, 10)) {
                settled = residentMegabytes();
                heapSettled = heapMegabytes();
            }
        }
        state.counters["resident_after_10_mb"] = settled;
        state.counters["resident_after_all_mb"] = residentMegabytes();
        state.counters["heap_after_10_mb"] = heapSettled;
        state.counters["heap_after_all_mb"] = heapMegabytes();
        state.counters["reloads"] = count;
    }
}

} // namespace

void registerLevelBenchmarks(const RunLength& run) {
    benchmark::RegisterBenchmark("level/reload/Level79", reload)
        ->Iterations(run.iterations(40))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("level/reloads/Level79", reloadMemory, run.smoke ? 2 : 200, false)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("level/reloads/Level79/drawn", reloadMemory, run.smoke ? 2 : 200, true)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace kerb::bench
