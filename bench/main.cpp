// kerb_bench: the play scene's costs on the heaviest level, in the real game
// run headless. `--smoke` runs every case for a couple of iterations; other
// options are the benchmark library's (such as --benchmark_filter=REGEX).
#include "suite.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spdlog/spdlog.h>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    kerb::bench::RunLength run;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--smoke") == 0)
            run.smoke = true;
        else
            rest.push_back(argv[i]);
    }
    // The game's own log would drown the table.
    spdlog::set_level(spdlog::level::warn);
    setenv("TZ", "UTC", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A headless game writes its saves before the frame ends, where the
    // windowed game's writer thread does; on a RAM disk the frame keeps the
    // main thread's part of a save and not the disk's sync.
    if (std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 0);

    kerb::bench::registerFrameBenchmarks(run);
    kerb::bench::registerLevelBenchmarks(run);
    kerb::bench::registerRulesBenchmarks(run);
    kerb::bench::registerTextBenchmarks(run);

    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The tiled levels' folders (and any data folder a failed case left) go with the run.
    const std::string mine = "kerb-bench-" + std::to_string(::getpid()) + "-";
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ignored))
        if (e.path().filename().string().starts_with(mine)) std::filesystem::remove_all(e.path(), ignored);
    return 0;
}
