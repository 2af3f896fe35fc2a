// What a frame of play costs: the rules alone (as headless runs play), the
// rules with draw submission once the art is ready, and the worst frames of a
// first play from cold caches, where art and text are rasterised as they are
// first shown. Each case plays: a clear car is tapped every half second, and a
// finished level is loaded again off the clock.
#include "app/paths.hpp"
#include "bench_game.hpp"
#include "frame_stats.hpp"
#include "suite.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kerb::bench {

namespace {

constexpr double frameBudgetMs = 8.0;

GameSetup setupFor(int copies, bool drawing, bool submitOnly = false) {
    GameSetup s;
    s.drawing = drawing;
    s.submitOnly = submitOnly;
    if (copies > 1) s.levels = tiledLevels(app::findAssets(std::nullopt), s.level, copies);
    return s;
}

// Plays a frame an iteration; gives what the caller keeps of each frame.
template <class Keep> void play(benchmark::State& state, BenchGame& game, Keep keep) {
    std::map<std::string, int> ended; // levels ended, by the phase they ended in
    for (auto _ : state) {
        if (game.needsReload()) {
            state.PauseTiming();
            ++ended[game.phase()];
            game.reload();
            state.ResumeTiming();
        }
        keep(game.playFrame());
    }
    state.counters["cars"] = static_cast<double>(game.carsOnMap());
    for (const auto& [phase, count] : ended)
        state.counters["ended_" + phase] = count;
}

void rulesFrame(benchmark::State& state, int copies) {
    BenchGame game(setupFor(copies, false));
    state.counters["cars_at_start"] = static_cast<double>(game.carsOnMap());
    FrameStats frames;
    play(state, game, [&](const FrameTimes& t) { frames.add(t.total); });
    frames.report(state, "rules");
}

void drawnFrame(benchmark::State& state, int copies, bool submitOnly) {
    BenchGame game(setupFor(copies, true, submitOnly));
    state.counters["cars_at_start"] = static_cast<double>(game.carsOnMap());
    game.settleArt();
    FrameStats submitted;
    FrameStats draw;
    FrameStats present;
    FrameStats calls;
    play(state, game, [&](const FrameTimes& t) {
        submitted.add(t.submitted());
        draw.add(t.draw);
        present.add(t.present);
        calls.add(t.drawCalls);
    });
    submitted.report(state, "frame");
    state.counters["draw_ms"] = draw.mean();
    state.counters["present_ms"] = present.mean();
    state.counters["draw_calls"] = calls.mean();
}

// From cold caches, with drawing: every frame that goes over the budget, and
// the worst, while the level is played, finished and its pop-up shown.
void coldPlay(benchmark::State& state) {
    BenchGame game(setupFor(1, true, true));
    FrameStats frames;
    for (auto _ : state) {
        if (game.needsReload()) {
            state.PauseTiming();
            // Two seconds of the pop-up that ends the level, timed apart: it
            // shows its title and buttons for the first time.
            for (int i = 0; i < 120; ++i) {
                const FrameTimes t = game.frame();
                frames.add(t.submitted());
            }
            game.reload();
            state.ResumeTiming();
        }
        frames.add(game.playFrame().submitted());
    }
    frames.report(state, "frame");
    state.counters["frames_over_8ms"] = frames.over(frameBudgetMs);
}

} // namespace

void registerFrameBenchmarks(const RunLength& run) {
    benchmark::RegisterBenchmark("frame/rules/Level79", rulesFrame, 1)
        ->Iterations(run.iterations(3600))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/rules/Level79x10", rulesFrame, 10)
        ->Iterations(run.iterations(1200))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/submitted/Level79", drawnFrame, 1, true)
        ->Iterations(run.iterations(1800))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/submitted/Level79x10", drawnFrame, 10, true)
        ->Iterations(run.iterations(600))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/software/Level79", drawnFrame, 1, false)
        ->Iterations(run.iterations(300))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/cold/Level79", coldPlay)
        ->Iterations(run.iterations(3600))
        ->Unit(benchmark::kMicrosecond);
}

} // namespace kerb::bench
