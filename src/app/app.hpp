// One run of the game. The App owns everything: the data folder and its
// stores, the window (or an offscreen frame), the world with its engine
// systems, and the scenes. Destroying it is quitting; making another on the
// same folder is a restart. `frame` runs one frame; `run` is the windowed
// main loop.
#pragma once

#include "app/app_options.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace kerb::engine {
class World;
class Input;
} // namespace kerb::engine

namespace kerb::app {

// Why the game cannot start, in one line (no display, data folder in use).
class StartError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class App {
  public:
    explicit App(AppOptions options);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    // Runs one frame in which `realSeconds` passed; the wall clock moves too
    // when it is virtual.
    void frame(float realSeconds);
    // The windowed main loop; returns the process's exit code.
    int run();
    void requestQuit() { quit_ = true; }
    [[nodiscard]] bool quitRequested() const { return quit_; }

    // Sends the app to the background, moves the clocks on by `seconds`, and
    // brings it back, as a phone does.
    void away(double seconds);
    // Draws the current frame completely (all art rasterised) and saves it.
    [[nodiscard]] std::optional<std::string> screenshot(const std::filesystem::path& file);
    // Headless runs draw only when asked; windowed runs draw every frame.
    void setDrawing(bool on);

    [[nodiscard]] engine::World& world();
    [[nodiscard]] engine::Input& input();
    [[nodiscard]] const AppOptions& options() const { return options_; }
    [[nodiscard]] const std::filesystem::path& assets() const;
    [[nodiscard]] const std::filesystem::path& dataFolder() const;
    // The frame's size in pixels.
    [[nodiscard]] std::pair<int, int> frameSize() const;

  private:
    struct Parts;
    void pumpEvents();
    void shutdown();

    AppOptions options_;
    std::unique_ptr<Parts> parts_;
    bool quit_ = false;
    bool shutDown_ = false;
};

} // namespace kerb::app
