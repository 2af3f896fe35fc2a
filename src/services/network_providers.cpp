#include "services/network_providers.hpp"

namespace kerb::services {

void NetworkProviders::Install(engine::World& world, NetworkProviders providers) {
    Of(world) = providers;
    // The hook reads the world's slot, so a provider replaced later is the one pumped.
    world.onPhase(
        engine::Phase::Services,
        [&world] {
            if (platform::HttpClient* http = Of(world).http) http->pump();
        },
        -100);
}

} // namespace kerb::services
