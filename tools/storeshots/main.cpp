// storeshots: takes the pictures of chosen levels that the README and a store
// page show. Each level is played from a fresh data folder with the tutorial
// done, headless at the store's portrait size (or the sizes given), and shot
// once its cars stand. What opens by itself at a level's start is closed
// first. With --busy the play screen is as full as it gets: four offers and
// both events in the row, the banner shown. Another folder of levels (such as
// the cars' contact sheets of tools/art/car_sheet.py) may be given. A
// development tool.
#include "app/app.hpp"
#include "app/test_driver.hpp"
#include "busy_screen.hpp"
#include "data/profile.hpp"
#include "engine/core/world.hpp"
#include "game/puzzle/gameplay_scene.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <spdlog/spdlog.h>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    CLI::App cli{"Writes <out>/levelN.png (levelN-WxH.png for other sizes) for each level given."};
    std::string out = ".";
    std::vector<int> levels{1, 12, 40, 80};
    std::vector<std::string> sizes{"1080x1920"};
    bool busy = false;
    std::string levelsDir;
    std::vector<std::string> then;
    cli.add_option("--out", out, "Folder of the pictures");
    cli.add_option("--levels", levelsDir, "Folder of Level1.json, Level2.json, ...");
    cli.add_option("--size", sizes, "A window size, WxH; once for each")->allow_extra_args(false);
    cli.add_flag("--busy", busy, "Four offers, both events and the banner on the screen");
    cli.add_option("--then", then,
                   "A playtest command run before the shot (press settings, tap X Y, wait 1); once for each")
        ->allow_extra_args(false);
    cli.add_option("levels", levels, "Levels to shoot");
    CLI11_PARSE(cli, argc, argv);
    spdlog::set_level(spdlog::level::warn);
    setenv("TZ", "UTC", 1);

    const auto work = std::filesystem::temp_directory_path() / "kerbside-storeshots";
    for (const std::string& size : sizes) {
        int width = 0;
        int height = 0;
        if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "not a size: %s\n", size.c_str());
            return 2;
        }
        for (const int level : levels) {
            std::filesystem::remove_all(work);
            if (busy) kerb::playtest::PrepareBusyFolder(work);
            kerb::app::AppOptions options;
            options.dataDir = work;
            options.headless = true;
            options.silent = true;
            options.seed = 7;
            options.width = width;
            options.height = height;
            if (!levelsDir.empty()) options.levelsDir = levelsDir;
            options.nowUnixSeconds = 1798761600;
            kerb::app::App app(options);
            kerb::app::TestDriver driver(app);
            driver.execute("wait 6");
            if (busy) {
                if (!kerb::playtest::PlayBusyLevel(app, driver, level))
                    std::fprintf(stderr, "level %d did not come to play\n", level);
            } else {
                kerb::data::Profile::Level(level);
                kerb::data::Profile::LevelDisplay(level);
                kerb::data::Profile::TutorialCompleted(level != 1);
                app.world().loadScene(std::string(Game::Gameplay::Scripts::GameplaySceneName));
                driver.execute("wait 5");
                // What opens by itself at the start (offers, events) is closed, as a player would.
                for (int i = 0; i < 6 && driver.execute("press close").value("ok", false); ++i)
                    driver.execute("wait 1");
            }
            driver.execute("wait 1");
            for (const std::string& command : then)
                std::printf("%s %s\n", command.c_str(), driver.execute(command).dump().c_str());
            const std::string name =
                "level" + std::to_string(level) + (size == "1080x1920" ? "" : "-" + size);
            const auto file = std::filesystem::path(out) / (name + ".png");
            const auto answer = driver.execute("shot " + file.string());
            std::printf("%s %s\n", file.c_str(), answer.dump().c_str());
            driver.execute("quit");
        }
    }
    std::filesystem::remove_all(work);
    return 0;
}
