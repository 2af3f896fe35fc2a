/*
 * Looks up the current world's service slots and hands JSON events to the JSON-event service as
 * compact text.
 */
#include "services/outside_services.hpp"

#include <spdlog/spdlog.h>

namespace kerb::services {

OutsideServices* OutsideServices::Current() {
    engine::World* world = engine::World::current();
    return world ? &Of(*world) : nullptr;
}

void ReportJsonEvent(std::string_view name, const platform::Json& body) {
    OutsideServices* services = OutsideServices::Current();
    // Made before the check, since the debug line of a dropped event shows the same text.
    const std::string text = platform::dumpCompact(body);
    if (!services || !services->jsonAnalytics) {
        spdlog::debug("no JSON-event service: {} {} dropped", name, text);
        return;
    }
    services->jsonAnalytics->reportEvent(name, text);
}

} // namespace kerb::services
