/*
 * Turns calendar fields or Unix milliseconds into 100-nanosecond ticks by way of the 1970 epoch.
 */
#include "framework/date_time.hpp"

#include <chrono>

namespace Vandrel::Scripts {

namespace {
constexpr std::int64_t ticksPerMilli = DateTime::TicksPerSecond / 1000;
constexpr std::int64_t ticksPerDay = 86'400 * DateTime::TicksPerSecond;
} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks,
                   DateTimeKind kind)
    : kind_(kind) {
    // With a valid month, a day past its end rolls into the next one, so 30 February 2023 becomes
    // 2 March.
    const std::chrono::sys_days date{std::chrono::year(year) / static_cast<unsigned>(month) /
                                     static_cast<unsigned>(day)};
    const std::int64_t daysSince1970 = date.time_since_epoch().count();
    const std::int64_t secondsOfDay = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    // Dates before 1970 have a negative day count, which takes the ticks below the epoch's.
    ticks_ = UnixEpochTicks + daysSince1970 * ticksPerDay + secondsOfDay * TicksPerSecond + fractionTicks;
}

DateTime DateTime::FromUnixMillis(std::int64_t millis, DateTimeKind kind) {
    return FromTicks(UnixEpochTicks + millis * ticksPerMilli, kind);
}

} // namespace Vandrel::Scripts
