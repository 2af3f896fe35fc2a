// The outside services that the network side of the game talks to: the HTTP client, the remote values and
// the game services (sign-in, leaderboards, cloud slot). The app installs them on the world before the
// loading screen starts; each run (and each test) brings its own. A missing provider is logged by whoever
// needs it, and that feature goes without.
#pragma once

#include "engine/core/world.hpp"
#include "platform/game_services.hpp"
#include "platform/http.hpp"
#include "platform/remote_values.hpp"

namespace kerb::services {

struct NetworkProviders {
    platform::HttpClient* http = nullptr;
    platform::RemoteValues* remoteValues = nullptr;
    platform::GameServices* gameServices = nullptr;

    [[nodiscard]] static NetworkProviders& Of(engine::World& world) {
        return world.statics<NetworkProviders>();
    }
    // Puts the providers on the world and pumps the HTTP client at the start of every frame's Services
    // phase, before other completions, so a response is handled on the frame after it arrived.
    static void Install(engine::World& world, NetworkProviders providers);
};

} // namespace kerb::services
