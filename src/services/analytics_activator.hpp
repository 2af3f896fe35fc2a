// Activates the JSON-event service before anything else is reported to it: the app calls `Activate` once,
// before its first scene loads. The service's key is the setting "jsonAnalyticsApiKey".
#pragma once

namespace kerb::services {

class AnalyticsActivator {
  public:
    static void Activate();
    // Kept for callers that ask; every launch counts as a first one.
    [[nodiscard]] static bool IsFirstLaunch() { return true; }
};

} // namespace kerb::services
