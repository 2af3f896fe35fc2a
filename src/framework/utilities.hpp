// Unix seconds of a civil date and time: the time base of the live events
// (read from the device's local clock, so it gives local seconds) and of the
// server time.
#pragma once

#include "framework/date_time.hpp"

#include <cstdint>

namespace Vandrel::Scripts::Utilities {

// Whole seconds from 1970-01-01 00:00:00 to `dateTime`, truncated toward zero,
// with no time-zone conversion whatever its kind.
[[nodiscard]] std::int64_t TotalSeconds(const DateTime& dateTime);

} // namespace Vandrel::Scripts::Utilities
