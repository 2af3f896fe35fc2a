/*
 * Passes developer requests on to the advertisement service and logs how a text splits at a
 * separator.
 */
#include "game/ui/dev_components.hpp"

#include "services/advertisements.hpp"
#include "services/cloud_data_controller.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

void ButtonForceLoadRewardAd::Load() {
    if (auto* ads = kerb::services::Advertisements::Instance()) ads->LoadRewardedAd();
}

void ButtonForceLoadRewardAd::Destroy() {
    if (auto* ads = kerb::services::Advertisements::Instance()) ads->DestroyReward();
}

std::vector<std::string> SplitKeepingEmpty(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // An empty separator would be found at `at` each time without moving it forward, and the loop
    // would never end.
    if (separator.empty()) return {std::string(text)};
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(separator, at);
        parts.emplace_back(
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) return parts;
        // When the text ends with the separator, `at` equals its size and the next pass adds a
        // last empty part: "a," cut at "," gives "a" and "".
        at = end + separator.size();
    }
}

void Test::start() {
    const std::vector<std::string> parts =
        SplitKeepingEmpty(Sample, kerb::services::CloudDataController::Separator);
    for (std::size_t i = 0; i < parts.size(); ++i)
        spdlog::info("split {}: {}", i, parts[i]);
}

} // namespace Game::Gameplay::Scripts::Ui
