// The network services as they come out of the box, made from the settings: the HTTP client (its timeouts
// on the world's real time), the remote values (`remote.json`, or the address `remoteConfigUrl`) and the
// local game services (cloud slot in `cloud/`, or the folder `cloudFolder`). The app owns one for the run,
// made after the world and gone after it, and installs it on the world.
#pragma once

#include "engine/core/world.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/game_services.hpp"
#include "platform/http.hpp"
#include "platform/remote_values.hpp"
#include "platform/settings.hpp"

#include <filesystem>

namespace kerb::services {

struct LocalNetworkServices {
    // `caFile`: trusted certificates in place of the system's (empty for the system's).
    LocalNetworkServices(engine::World& world, const platform::Settings& settings, platform::FileSystem& fs,
                         platform::DurableWriter& writer, const std::filesystem::path& dataFolder,
                         const std::filesystem::path& caFile = {});

    // Puts the three on the world (`NetworkProviders`), the HTTP client pumped in the Services phase.
    void install(engine::World& world);

    platform::CurlHttpClient http;
    platform::LocalRemoteValues remoteValues;
    platform::LocalGameServices gameServices;
};

} // namespace kerb::services
