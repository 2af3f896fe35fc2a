// playtest: runs the real game with no display at a virtual 60 frames a
// second and takes commands on standard input, one a line, answering each
// with one line of JSON. Logs go to standard error. A development tool.
#include "app/app.hpp"
#include "app/test_driver.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <string>

int main(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_mt("playtest"));
    CLI::App cli{"Drives the game headless: one command a line on standard input."};
    std::string dataDir;
    std::string levels;
    std::string size = "1080x1920";
    std::uint64_t seed = 1;
    std::int64_t now = 1798761600; // 2027-01-01 00:00 UTC
    cli.add_option("--data-dir", dataDir, "Data folder of this run")->required();
    cli.add_option("--seed", seed, "Seed of the random generator");
    cli.add_option("--size", size, "Frame size in pixels, WxH");
    cli.add_option("--levels", levels, "Folder of Level1.json, Level2.json, ...");
    cli.add_option("--now", now, "Wall clock at start, Unix seconds (UTC)");
    CLI11_PARSE(cli, argc, argv);

    kerb::app::AppOptions options;
    options.dataDir = dataDir;
    options.seed = seed;
    options.headless = true;
    options.silent = true;
    options.nowUnixSeconds = now;
    if (!levels.empty()) options.levelsDir = levels;
    if (std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width < 16 ||
        options.height < 16) {
        std::fprintf(stderr, "playtest: --size takes WxH, such as 1080x1920\n");
        return 2;
    }
    setenv("TZ", "UTC", 1);

    try {
        kerb::app::App app(options);
        kerb::app::TestDriver driver(app);
        std::string line;
        while (!driver.finished() && std::getline(std::cin, line)) {
            if (line.empty()) continue;
            std::cout << driver.execute(line).dump() << '\n' << std::flush;
        }
        return 0;
    } catch (const kerb::app::StartError& e) {
        std::fprintf(stderr, "playtest: %s\n", e.what());
        return 1;
    }
}
