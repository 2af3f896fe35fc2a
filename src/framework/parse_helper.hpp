// A text form of a key-value table, as event parameters are logged: "k=v;" per
// entry in the table's order.
#pragma once

#include <fmt/format.h>
#include <string>

namespace TovanCore::Helpers::ParseHelper {

// Any table of (key, value) pairs whose keys and values fmt can write.
template <class Table> [[nodiscard]] std::string ParseEventValues(const Table& values) {
    std::string out;
    for (const auto& [key, value] : values)
        out += fmt::format("{}={};", key, value);
    return out;
}

} // namespace TovanCore::Helpers::ParseHelper
