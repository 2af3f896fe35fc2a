// The live events' configuration: "tables/live_events.json" in the assets, read on first use and kept for
// the run. It holds the rescue event's window length.
#pragma once

#include "engine/core/world.hpp"

#include <cstdint>

namespace Game::LiveOps {

struct LiveOpsConfig {
    // The length in seconds of the rescue event's window.
    std::int32_t RescueLiveOpsTime = 300;
};

class LiveOpsConfigManager {
  public:
    static constexpr std::string_view File = "tables/live_events.json";

    // The configuration, loaded on first use in this run and kept; none when the file is missing or is not
    // a readable configuration (the rescue event then counts as out of time). Keys that the file leaves
    // out keep their defaults.
    [[nodiscard]] static const LiveOpsConfig* GetConfig(kerb::engine::World& world);
    // The same for the current world; none without one.
    [[nodiscard]] static const LiveOpsConfig* GetConfig();
};

} // namespace Game::LiveOps
