/*
 * Reads the live events' configuration from a JSON asset and caches it in the world's statics.
 * Only a successful read is kept, so a failed one is tried again, and any logged error repeated,
 * on the next call.
 */
#include "game/liveops/live_ops_config.hpp"

#include "game/ui/asset_json.hpp"

#include <optional>
#include <spdlog/spdlog.h>

namespace Game::LiveOps {

namespace {

struct Cached {
    std::optional<LiveOpsConfig> config;
};

std::optional<LiveOpsConfig> read(kerb::engine::World& world) {
    const std::optional<kerb::platform::Json> json =
        Gameplay::Scripts::Ui::ReadAssetJson(world, LiveOpsConfigManager::File);
    if (!json) return std::nullopt;
    LiveOpsConfig config;
    if (const auto it = json->find("RescueLiveOpsTime"); it != json->end()) {
        // A value such as 300.5 or "300" rejects the whole configuration instead of falling back
        // to the default; only an absent key keeps it.
        if (!it->is_number_integer()) {
            spdlog::error("{}: RescueLiveOpsTime is not a whole number", LiveOpsConfigManager::File);
            return std::nullopt;
        }
        config.RescueLiveOpsTime = it->get<std::int32_t>();
    }
    return config;
}

} // namespace

const LiveOpsConfig* LiveOpsConfigManager::GetConfig(kerb::engine::World& world) {
    Cached& cached = world.statics<Cached>();
    // A missing file is looked for again on the next call, as an unloaded asset would be.
    if (!cached.config) cached.config = read(world);
    // The pointer aims into the world's cache, so callers do not own it and must not keep it
    // beyond that world.
    return cached.config ? &*cached.config : nullptr;
}

const LiveOpsConfig* LiveOpsConfigManager::GetConfig() {
    kerb::engine::World* world = kerb::engine::World::current();
    return world ? GetConfig(*world) : nullptr;
}

} // namespace Game::LiveOps
