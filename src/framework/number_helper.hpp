// A short money format with thousand suffixes: 999, 1.5K, 1.23M.
#pragma once

#include <cstdint>
#include <string>

namespace NumberHelper {

// The suffix names, in ascending powers of a thousand (`p` writes nothing).
enum class suffixes { p = 0, K = 1, M = 2, B = 3, T = 4, Q = 5 };

// `money` over the largest power of a thousand not above it, rounded to two
// decimals (halves to even), in its shortest form, with that suffix. Zero and
// negative amounts keep their plain digits.
[[nodiscard]] std::string numberFormat(std::int64_t money);

} // namespace NumberHelper
