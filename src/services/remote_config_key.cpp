/*
 * Turns remote keys into their key texts and back through one table indexed by the member's
 * number, so both directions agree as long as table and enumeration keep the same order.
 */
#include "services/remote_config_key.hpp"

namespace kerb::services {
namespace {

// Entry i belongs to the member whose value is i: a new member needs its name at that index and a
// larger array size.
constexpr std::array<std::string_view, 14> names = {"interstitialTimer",
                                                    "interstitialStartTimer",
                                                    "latestVersion",
                                                    "coinReduceCountdown",
                                                    "bannerAspect",
                                                    "showBanner",
                                                    "errorLevels",
                                                    "EnableRescueLiveOps",
                                                    "EnableTestTool",
                                                    "EnableHalloween",
                                                    "EnableFree1HourPack",
                                                    "EnableDynamicLevel",
                                                    "EnableSavePlayingLevel",
                                                    "TestRemoveLoseGame"};

} // namespace

std::string_view memberName(RemoteConfigKey key) {
    // A number outside the table, such as 14, or a negative one that becomes a huge size, gives
    // "?".
    const auto i = static_cast<std::size_t>(key);
    return i < names.size() ? names[i] : "?";
}

// The match is exact, case included: "showBanner" gives member 5, "ShowBanner" gives none.
std::optional<RemoteConfigKey> remoteConfigKeyNamed(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<RemoteConfigKey>(i);
    return std::nullopt;
}

} // namespace kerb::services
