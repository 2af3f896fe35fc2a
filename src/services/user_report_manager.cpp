/*
 * Turns a key and a figure into a one-entry profile update and hands it to the world's JSON-event
 * service, or drops it when there is none.
 */
#include "services/user_report_manager.hpp"

#include "services/outside_services.hpp"

#include <array>
#include <spdlog/spdlog.h>

namespace kerb::services {

namespace {

// Must keep the order of the enumerators, whose values are the indices: `TotalRewardVideo` is 3
// and finds the fourth text. The search by name relies on the same order.
constexpr std::array<std::string_view, 8> keyNames = {
    "CurrentLevel",       "TotalPayment",         "TotalInterstitialVideo", "TotalRewardVideo",
    "RaceLiveOpsStarted", "RaceLiveOpsCompleted", "ConfigLevelType",        "EnableLose"};

} // namespace

std::string_view memberName(CustomAttributesKey key) {
    return keyNames[static_cast<std::size_t>(key)];
}

std::optional<CustomAttributesKey> customAttributesKeyNamed(std::string_view name) {
    for (std::size_t i = 0; i < keyNames.size(); ++i)
        if (keyNames[i] == name) return static_cast<CustomAttributesKey>(i);
    return std::nullopt;
}

void UserReportManager::awake() {
    CheckInstance();
    // Only an instance that `CheckInstance` leaves alive may be kept across scene loads.
    if (!destroyed()) KeepAlive();
}

void UserReportManager::UpdateCustomAttributes(std::int32_t value, CustomAttributesKey key) {
    SendData({{std::string(memberName(key)), static_cast<double>(value)}});
}

void UserReportManager::SendData(const UserProfileUpdate& update) {
    auto* json = OutsideServices::Of(world()).jsonAnalytics;
    if (!json) {
        spdlog::debug("no JSON-event service: profile update dropped");
        return;
    }
    // A new profile each time: only what this update sets goes out.
    json->reportProfile(update);
    json->sendBufferedEvents();
}

} // namespace kerb::services
