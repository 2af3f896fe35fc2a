#include "engine/core/time.hpp"

#include <chrono>
#include <ctime>

namespace kerb::engine {

std::int64_t SystemWallClock::nowUnixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::utcOffsetSeconds(std::int64_t unixSeconds) const {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

} // namespace kerb::engine
