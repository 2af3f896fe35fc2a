// How a run of the game is set up: where it keeps its data and finds its
// assets, whether it has a window, and the seed and clock that make it
// deterministic.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace kerb::app {

struct AppOptions {
    // The data folder; $XDG_DATA_HOME/kerbside when not given.
    std::optional<std::filesystem::path> dataDir;
    // The assets folder; found beside the binary when not given.
    std::optional<std::filesystem::path> assetsDir;
    // Replaces the folder of Level1.json, Level2.json, ...
    std::optional<std::filesystem::path> levelsDir;
    // The random generator's seed; drawn from the device when not given.
    std::optional<std::uint64_t> seed;
    // Window size in points, or the offscreen frame in pixels when headless.
    int width = 540;
    int height = 960;
    // No window and no audio device: an offscreen frame at a virtual clock.
    bool headless = false;
    // Starts the wall clock here (Unix seconds, UTC) and moves it, with the
    // uptime clock, only with the frames that run and the time spent away;
    // the system's clocks when not given.
    std::optional<std::int64_t> nowUnixSeconds;
    // Opens no audio device.
    bool silent = false;
};

} // namespace kerb::app
