// A headless game on a data folder of its own, which a staging step fills before the game starts on it, in
// a window of a chosen size. The play tests that begin from staged files (a busy play screen, a stored
// purchase) share it; the folder goes with the game.
#pragma once

#include "app/app.hpp"
#include "app/test_driver.hpp"
#include "headless_options.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace kerb::playtest {

class StagedGame {
  public:
    using Stage = std::function<void(const std::filesystem::path&)>;

    StagedGame(const std::string& name, const Stage& stage, std::uint64_t seed = 11, int width = 540,
               int height = 960)
        : data(std::filesystem::temp_directory_path() /
               ("kerb-play-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (stage) stage(data);
        app::AppOptions options = testing::headlessOptions(data, seed);
        options.width = width;
        options.height = height;
        app = std::make_unique<app::App>(options);
        driver = std::make_unique<app::TestDriver>(*app);
    }
    StagedGame(const StagedGame&) = delete;
    StagedGame& operator=(const StagedGame&) = delete;
    ~StagedGame() {
        driver->execute("quit");
        driver.reset();
        app.reset();
        std::filesystem::remove_all(data);
    }

    std::filesystem::path data;
    std::unique_ptr<app::App> app;
    std::unique_ptr<app::TestDriver> driver;
};

} // namespace kerb::playtest
