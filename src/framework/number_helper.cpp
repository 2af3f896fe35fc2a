/*
 * Divides the amount by rising powers of a thousand and overwrites the text at each step, so the
 * last power not above the amount decides the result.
 */
#include "framework/number_helper.hpp"

#include <array>
#include <cmath>
#include <fmt/format.h>

namespace NumberHelper {

std::string numberFormat(std::int64_t money) {
    static constexpr std::array<const char*, 6> names{"", "K", "M", "B", "T", "Q"};
    std::string text = std::to_string(money);
    float f = 1;
    // 1234567 becomes 1234.57K, then 1.23M; the loop stops at 1e9.
    for (const char* name : names) {
        // The powers are single-precision numbers, as the amounts they divide.
        if (f > static_cast<float>(money)) break;
        const double value = static_cast<double>(static_cast<float>(money) / f);
        const double rounded = std::nearbyint(value * 100) / 100;
        text = fmt::format("{}{}", rounded, name);
        f *= 1000;
    }
    return text;
}

} // namespace NumberHelper
