// The rules' heaviest single steps on the settled heaviest level: the way
// check of every car on the map (what a tap asks, and what reveals mystery
// cars), and a frame that saves the level in play and the profile, as a car
// that fills does.
#include "bench_game.hpp"
#include "data/profile.hpp"
#include "frame_stats.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "suite.hpp"

#include <benchmark/benchmark.h>
#include <vector>

namespace kerb::bench {

namespace {

namespace gs = Game::Gameplay::Scripts;

void wayCheck(benchmark::State& state) {
    BenchGame game(GameSetup{});
    std::vector<gs::CarControl*> cars;
    for (const auto& h : gs::ParkingLotManager::Instance()->CarsInGame())
        if (gs::CarControl* car = h.get(); car && car->object().activeInHierarchy()) cars.push_back(car);
    int clear = 0;
    for (auto _ : state) {
        clear = 0;
        for (gs::CarControl* car : cars)
            clear += car->CheckCanMove() ? 1 : 0;
        benchmark::DoNotOptimize(clear);
    }
    state.counters["cars"] = static_cast<double>(cars.size());
    state.counters["clear"] = clear;
    state.counters["per_car_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(cars.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The frame in which the level in play and the profile are saved, against the
// frames around it that save nothing.
void saveFrame(benchmark::State& state) {
    BenchGame game(GameSetup{});
    FrameStats saving;
    FrameStats plain;
    for (auto _ : state) {
        gs::SavedPlayingLevel::SavePlayingLevel();
        data::Profile::RequestSave();
        saving.add(game.frame().total);
        state.PauseTiming();
        plain.add(game.frame().total);
        state.ResumeTiming();
    }
    saving.report(state, "save_frame");
    plain.report(state, "plain_frame");
    state.counters["save_enabled"] = gs::SavedPlayingLevel::CheckIfEnableSave() ? 1 : 0;
}

} // namespace

void registerRulesBenchmarks(const RunLength& run) {
    benchmark::RegisterBenchmark("rules/waycheck/Level79", wayCheck)
        ->Iterations(run.iterations(2000))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("rules/save/Level79", saveFrame)
        ->Iterations(run.iterations(200))
        ->Unit(benchmark::kMicrosecond);
}

} // namespace kerb::bench
