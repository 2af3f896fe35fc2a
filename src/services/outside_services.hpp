// The outside services that advertisements and analytics talk to, as the app plugs them in: the
// advertisement service and the five analytics services. They live on the world's statics, so each run (and
// each test) brings its own. A service that is not plugged in is skipped: what would have gone to it is
// logged at debug level and dropped.
#pragma once

#include "engine/core/world.hpp"
#include "platform/ad_network.hpp"
#include "platform/analytics.hpp"

#include <filesystem>

namespace kerb::services {

struct OutsideServices {
    platform::AdNetwork* adNetwork = nullptr;
    platform::EventAnalytics* eventAnalytics = nullptr;
    platform::JsonEventAnalytics* jsonAnalytics = nullptr;
    platform::Attribution* attribution = nullptr;
    platform::Social* social = nullptr;
    platform::BehaviourAnalytics* behaviourAnalytics = nullptr;
    // The assets folder that the services' object templates (layout files) are read from.
    std::filesystem::path assets;

    static OutsideServices& Of(engine::World& world) { return world.statics<OutsideServices>(); }
    // The current world's; none without a current world.
    static OutsideServices* Current();
};

// A small JSON event straight to the JSON-event service, such as "LevelStart" with its two members.
void ReportJsonEvent(std::string_view name, const platform::Json& body);

} // namespace kerb::services
