// Text on the frame. Rasterising a styled title (heavy type, a thick outline,
// shrunk to fit) costs milliseconds, so the interface asks for new texts off
// the frame and shows them once a worker has made them. "raster" is what one
// text costs on whichever thread makes it; "changing" plays the drawn heaviest
// level while the HUD's level label takes a new text every frame, made off the
// frame as the game does, and, for comparison, made at once on the frame.
#include "app/app.hpp"
#include "bench_game.hpp"
#include "engine/core/world.hpp"
#include "engine/draw/text.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "frame_stats.hpp"
#include "suite.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace kerb::bench {

namespace {

namespace draw = kerb::engine::draw;

// Heavy white type with an outline, unwrapped.
draw::TextStyle outlined(float size, float width, draw::Color outline) {
    draw::TextStyle s;
    s.size = size;
    s.fill = {255, 255, 255, 255};
    s.outlineWidth = width;
    s.outline = outline;
    s.wrap = false;
    return s;
}

// The loading screen's title and the HUD's level label, as their layouts give them.
draw::TextStyle titleStyle() {
    draw::TextStyle s = outlined(120, 12, {0x1F, 0x3A, 0x66, 255});
    s.maxWidth = 660;
    s.maxHeight = 160;
    s.shrinkToFit = true;
    s.minSize = 10;
    return s;
}

draw::TextStyle labelStyle() {
    return outlined(66, 7, {0x1F, 0x24, 0x30, 255});
}

void raster(benchmark::State& state, bool title) {
    const draw::TextStyle style = title ? titleStyle() : labelStyle();
    const std::string text = title ? "Parking Master!" : "Level 79";
    for (auto _ : state)
        benchmark::DoNotOptimize(draw::rasteriseText(text, style, 1.0F));
}

void changingText(benchmark::State& state, bool onFrame) {
    BenchGame game(GameSetup{.drawing = true, .submitOnly = true});
    game.settleArt();
    engine::TextGraphic* label = nullptr;
    for (auto* t : game.app().world().findAll<engine::TextGraphic>())
        if (t->text.rfind("Level", 0) == 0) label = t;
    if (!label) {
        state.SkipWithError("the HUD shows no level label");
        return;
    }
    game.app().world().system<engine::UIRenderer>().setWaitForArt(onFrame);
    FrameStats frames;
    long n = 0;
    for (auto _ : state) {
        label->text = "Level " + std::to_string(1000 + ++n);
        frames.add(game.frame().submitted());
    }
    frames.report(state, "frame");
    state.counters["frames_over_8ms"] = frames.over(8.0);
}

} // namespace

void registerTextBenchmarks(const RunLength& run) {
    benchmark::RegisterBenchmark("text/raster/title", raster, true)
        ->Iterations(run.iterations(200))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("text/raster/label", raster, false)
        ->Iterations(run.iterations(500))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("text/changing/offFrame", changingText, false)
        ->Iterations(run.iterations(600))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("text/changing/onFrame", changingText, true)
        ->Iterations(run.iterations(600))
        ->Unit(benchmark::kMicrosecond);
}

} // namespace kerb::bench
