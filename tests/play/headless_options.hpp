// The options of a headless game for the play tests: a phone-shaped half-size frame, no sound, a fixed
// seed and a fixed wall clock, so that a run plays the same each time.
#pragma once

#include "app/app_options.hpp"

#include <cstdint>
#include <filesystem>

namespace kerb::testing {

// 2027-01-01 00:00 UTC, the wall clock the play tests start at.
inline constexpr std::int64_t playTestNow = 1798761600;

inline app::AppOptions headlessOptions(const std::filesystem::path& data, std::uint64_t seed,
                                       std::int64_t nowUnixSeconds = playTestNow) {
    app::AppOptions o;
    o.dataDir = data;
    o.headless = true;
    o.silent = true;
    o.seed = seed;
    o.width = 540;
    o.height = 960;
    o.nowUnixSeconds = nowUnixSeconds;
    return o;
}

} // namespace kerb::testing
