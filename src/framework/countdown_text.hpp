// The remaining time of a countdown as the live events' buttons and pop-ups and the booster pop-ups show
// it: two units at most, each number between "<size='50'>" and "</size>" and followed by its unit letter,
// for example "<size='50'>1</size>d<size='50'>4</size>h". Days with hours (hours left out when 0), hours
// with minutes (minutes left out when 0), minutes with seconds (seconds always written), or seconds alone.
#pragma once

#include <cstdint>
#include <string>

namespace Vandrel {

// `seconds` is the remaining time cut to whole seconds; a negative value reads as 0.
[[nodiscard]] std::string CountdownText(std::int64_t seconds);

} // namespace Vandrel
