/*
 * Builds the HTTP client, the remote values and the local game services from the settings, then
 * hands pointers to all three to the world. The remote values use the HTTP client of the same
 * object, so that client has to be constructed before them and outlive them.
 */
#include "services/local_network_services.hpp"

#include "services/network_providers.hpp"

#include <chrono>

namespace kerb::services {
namespace {

std::chrono::milliseconds secondsSetting(const platform::Settings& settings, std::string_view key,
                                         double fallback) {
    // Fractions are kept down to whole milliseconds and the rest is cut off: 2.5 gives 2500 ms.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(settings.get<double>(key, fallback)));
}

} // namespace

LocalNetworkServices::LocalNetworkServices(engine::World& world, const platform::Settings& settings,
                                           platform::FileSystem& fs, platform::DurableWriter& writer,
                                           const std::filesystem::path& dataFolder,
                                           const std::filesystem::path& caFile)
    : http({.clock = [&world] { return world.time().unscaledTime; }, .caFile = caFile}),
      remoteValues(world, fs, writer, dataFolder, &http,
                   {.url = settings.getString("remoteConfigUrl", ""),
                    .timeout = secondsSetting(settings, "remoteConfigTimeoutSeconds", 8)}),
      gameServices(world, fs, writer, dataFolder,
                   {.cloudFolder = settings.getString("cloudFolder", ""),
                    .playerName = settings.getString("localPlayerName", "Player"),
                    .maxEntries = settings.get<int>("leaderboardMaxEntries", 100)}) {}

void LocalNetworkServices::install(engine::World& world) {
    // Pointers are installed, so this object must not move or go while the world uses them.
    NetworkProviders::Install(world, {&http, &remoteValues, &gameServices});
}

} // namespace kerb::services
