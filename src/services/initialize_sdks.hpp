// The start-up hooks: the JSON-event analytics is activated before the first
// scene; once the first scene has loaded, the advertisement service starts
// (its readiness starts the analytics manager) and then the remote
// configuration.
#pragma once

#include <string_view>

namespace kerb::services {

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
