#include "framework/countdown_text.hpp"

#include <fmt/format.h>

namespace Vandrel {

namespace {

std::string unit(std::int64_t value, char letter) {
    return fmt::format("<size='50'>{}</size>{}", value, letter);
}

// The larger unit, then the smaller one unless it is 0 (or always, for minutes with seconds).
std::string pair(std::int64_t big, char bigLetter, std::int64_t small, char smallLetter, bool keepZero) {
    if (small == 0 && !keepZero) return unit(big, bigLetter);
    return unit(big, bigLetter) + unit(small, smallLetter);
}

} // namespace

std::string CountdownText(std::int64_t seconds) {
    const std::int64_t s = seconds < 0 ? 0 : seconds;
    if (s >= 86400) return pair(s / 86400, 'd', (s % 86400) / 3600, 'h', false);
    if (s >= 3600) return pair(s / 3600, 'h', (s % 3600) / 60, 'm', false);
    if (s >= 60) return pair(s / 60, 'm', s % 60, 's', true);
    return unit(s, 's');
}

} // namespace Vandrel
