// Kerbside: the game's entry point.
#include "app/app.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <spdlog/spdlog.h>

int main(int argc, char** argv) {
    kerb::app::AppOptions options;
    CLI::App cli{"Kerbside: tap the cars out of the car park and fill them with their guests."};
    // Read into plain strings so that an option left out, or given as empty, stays unset in the
    // options and the default folder is chosen.
    std::string dataDir;
    std::string assetsDir;
    cli.add_option("--data-dir", dataDir, "Folder for saves (default: $XDG_DATA_HOME/kerbside)");
    cli.add_option("--assets", assetsDir, "Folder of the game's assets");
    cli.add_flag("--silent", options.silent, "Play without sound");
    cli.add_option("--width", options.width, "Window width in points")->check(CLI::Range(270, 8192));
    cli.add_option("--height", options.height, "Window height in points")->check(CLI::Range(360, 8192));
    // This macro returns from main on a bad argument or a request for help, so no window or data
    // folder is touched in those cases.
    CLI11_PARSE(cli, argc, argv);
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!assetsDir.empty()) options.assetsDir = assetsDir;

    // A failed start becomes one line on stderr and exit code 1.
    try {
        kerb::app::App app(options);
        return app.run();
    } catch (const kerb::app::StartError& e) {
        std::fprintf(stderr, "kerbside: %s\n", e.what());
        return 1;
    }
}
