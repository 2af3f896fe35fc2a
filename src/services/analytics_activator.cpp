#include "services/analytics_activator.hpp"

#include "services/outside_services.hpp"
#include "services/service_stores.hpp"

#include <spdlog/spdlog.h>

namespace kerb::services {

void AnalyticsActivator::Activate() {
    OutsideServices* services = OutsideServices::Current();
    if (!services || !services->jsonAnalytics) {
        spdlog::debug("no JSON-event service to activate");
        return;
    }
    // A first activation is a new install, not an update of the app.
    services->jsonAnalytics->activate(stores::SettingText("jsonAnalyticsApiKey", ""), false);
}

} // namespace kerb::services
