// Small comparisons of plain ASCII text, as protocols and settings need them: ignoring letter case, and
// without the blanks around a value.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kerb::platform {

[[nodiscard]] inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

[[nodiscard]] inline bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The text without spaces, tabs and line breaks at either end.
[[nodiscard]] inline std::string_view trimBlanks(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace kerb::platform
