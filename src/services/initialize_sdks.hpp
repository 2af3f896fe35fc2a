// The start-up hooks: the JSON-event analytics is activated before the first
// scene; once the first scene has loaded, the attribution service gets its
// hidden object, the advertisement service starts (its readiness starts the
// analytics manager) and then the remote configuration.
#pragma once

#include "engine/core/component.hpp"

#include <string_view>

namespace kerb::services {

// The attribution service's own object: named after the service (the setting "attributionServiceName"),
// hidden from the scene hierarchy, and kept for the whole run.
class AttributionObject final : public engine::Component {
  public:
    void awake() override;
};

class InitializeSDKs {
  public:
    static constexpr std::string_view userConsent = "UserConsent";

    // Runs once per run, after the first scene has loaded.
    static void OnRuntimeInitialized();
    static void InitSDKs();
    // Stores 1 (accept) or 2 (decline) and passes the choice to the analytics.
    static void SetUserConsent(bool accept);
    [[nodiscard]] static bool isInitialized();
};

} // namespace kerb::services
