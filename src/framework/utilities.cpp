#include "framework/utilities.hpp"

namespace Vandrel::Scripts::Utilities {

std::int64_t TotalSeconds(const DateTime& dateTime) {
    // Integer division truncates toward zero exactly, also far from 1970
    // where a double would round x.9999999 up to the next second.
    return (dateTime.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
}

} // namespace Vandrel::Scripts::Utilities
