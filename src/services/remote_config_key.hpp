// The names of the remote values. A member's name is its key text, odd cases included, so the key of
// `bannerAspect` is "bannerAspect"; the numbers are the members' values.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kerb::services {

enum class RemoteConfigKey {
    interstitialTimer = 0,       // integer: seconds of cooldown after an interstitial closes
    interstitialStartTimer = 1,  // integer: seconds after the start before the first interstitial
    latestVersion = 2,           // text: the newest version of the game
    coinReduceCountdown = 3,     // integer: seconds between two coin-reduce offers
    bannerAspect = 4,            // float: widest width-to-height ratio that gets a banner
    showBanner = 5,              // switch: the banner
    errorLevels = 6,             // text: levels to skip, comma-separated
    EnableRescueLiveOps = 7,     // not read
    EnableTestTool = 8,          // switch: the hidden test tool may open
    EnableHalloween = 9,         // switch: the rescue event
    EnableFree1HourPack = 10,    // switch: the one-hour offer
    EnableDynamicLevel = 11,     // switch: the dynamic variants of levels 2 and 3
    EnableSavePlayingLevel = 12, // switch: saving the level in progress
    TestRemoveLoseGame = 13,     // switch: the lose test
};

inline constexpr std::array<RemoteConfigKey, 14> allRemoteConfigKeys = {
    RemoteConfigKey::interstitialTimer,
    RemoteConfigKey::interstitialStartTimer,
    RemoteConfigKey::latestVersion,
    RemoteConfigKey::coinReduceCountdown,
    RemoteConfigKey::bannerAspect,
    RemoteConfigKey::showBanner,
    RemoteConfigKey::errorLevels,
    RemoteConfigKey::EnableRescueLiveOps,
    RemoteConfigKey::EnableTestTool,
    RemoteConfigKey::EnableHalloween,
    RemoteConfigKey::EnableFree1HourPack,
    RemoteConfigKey::EnableDynamicLevel,
    RemoteConfigKey::EnableSavePlayingLevel,
    RemoteConfigKey::TestRemoveLoseGame,
};

[[nodiscard]] std::string_view memberName(RemoteConfigKey key);
// The member of that name; none for a name that is not a key.
[[nodiscard]] std::optional<RemoteConfigKey> remoteConfigKeyNamed(std::string_view name);

} // namespace kerb::services
