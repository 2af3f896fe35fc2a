/*
 * Answers the wall clock and uptime interfaces from the operating system, each call a fresh
 * reading with no state kept between calls.
 */
#include "engine/core/time.hpp"

#include <chrono>
#include <ctime>
#include <time.h>

namespace kerb::engine {

std::int64_t SystemWallClock::nowUnixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::utcOffsetSeconds(std::int64_t unixSeconds) const {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // The offset includes any daylight saving in force at that instant: 7200 for a zone then two
    // hours east of UTC.
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

double SystemUptimeClock::nowSeconds() const {
#ifdef CLOCK_BOOTTIME
    constexpr clockid_t id = CLOCK_BOOTTIME;
#else
    constexpr clockid_t id = CLOCK_MONOTONIC;
#endif
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

} // namespace kerb::engine
