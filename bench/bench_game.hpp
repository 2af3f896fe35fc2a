// The game as the benchmarks drive it: the real App, headless at a virtual 60
// frames a second, on one level of the shipped set or of a folder of made
// ones. It times every frame it runs, and the drawing phase within it, and
// plays the way a player does: now and then it taps a car whose way is clear.
#pragma once

#include "app/app.hpp"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kerb::bench {

// The heaviest shipped level: the most cars (see docs/levels.md).
inline constexpr int heaviestLevel = 79;

struct GameSetup {
    int level = heaviestLevel;
    // A folder of Level1.json, Level2.json, ... in place of the shipped ones.
    std::optional<std::filesystem::path> levels;
    bool drawing = false;
    // Draws with a renderer that counts only: every draw call is made as usual
    // and none reaches SDL, whose software renderer would fill the pixels that
    // a window's graphics card fills.
    bool submitOnly = false;
    int width = 1080;
    int height = 1920;
};

// The times of one frame, in milliseconds.
struct FrameTimes {
    double total = 0;
    double draw = 0;    // the drawing phase: art uploads and draw submission
    double present = 0; // after the world's frame: showing (in software when headless)
    int drawCalls = 0;  // the pictures the frame drew
    [[nodiscard]] double submitted() const { return total - present; }
};

// Milliseconds between two steady-clock readings.
[[nodiscard]] double millis(std::chrono::steady_clock::duration d);

// Resident memory of this process, in megabytes.
[[nodiscard]] double residentMegabytes();
// What the heap hands out now (in use, not free), in megabytes.
[[nodiscard]] double heapMegabytes();

class BenchGame {
  public:
    explicit BenchGame(const GameSetup& setup);
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;
    ~BenchGame();

    [[nodiscard]] app::App& app() { return *app_; }

    // Runs one frame and gives its times.
    FrameTimes frame();
    // Plays one frame: every `tapEvery` frames a clear car is pressed (one the
    // queue waits for, where there is one), and released on the next one. A won or lost level is loaded
    // again, off the clock of the caller if it pauses around `needsReload`.
    FrameTimes playFrame(int tapEvery = 30);
    // True once the level is over (won, lost or left).
    [[nodiscard]] bool needsReload();
    // The phase of the level in play ("none" when there is no level).
    [[nodiscard]] std::string phase();
    // Loads the level again and runs frames until it is in play; the wall time
    // of those frames, in milliseconds.
    double reload();
    // Draws the frame with all its art made, and runs a few frames more.
    void settleArt();
    // Frames until the level is in play and nothing drives (at most `seconds`).
    bool settle(double seconds = 20);
    [[nodiscard]] bool inPlay();
    [[nodiscard]] std::size_t carsOnMap();

  private:
    struct Marks {
        std::chrono::steady_clock::time_point drawStart;
        std::chrono::steady_clock::time_point drawEnd;
        std::chrono::steady_clock::time_point worldEnd;
    };
    bool tapClearCar();

    int level_;
    std::filesystem::path data_;
    // Before the app: its phase hooks write here until the world is gone.
    std::unique_ptr<Marks> marks_;
    std::unique_ptr<app::App> app_;
    long frames_ = 0;
    // Frames since the last tap; after `stalledFrames` a car of any colour is tapped.
    static constexpr long stalledFrames = 600;
    long framesSinceTap_ = 0;
    std::optional<std::pair<float, float>> pressed_;
};

// A folder holding the shipped levels with `level` replaced by the heaviest
// level tiled `copies` times over the lot, each copy shrunk to fit, so that the
// lot holds that many times its cars (cones left out: they do not shrink).
[[nodiscard]] std::filesystem::path tiledLevels(const std::filesystem::path& assets, int level, int copies);

} // namespace kerb::bench
