// JSON in and out of the game's files. Everything read from disk is parsed here, bounded in nesting so that
// a hostile file cannot exhaust the stack, and no exception escapes; values are read by type with no
// coercion, so a key stored as one type reads as absent through another.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace kerb::platform {

using Json = nlohmann::ordered_json;

inline constexpr int defaultJsonDepth = 64;

// No value for text that is not JSON or nests objects and arrays deeper than `maxDepth`.
std::optional<Json> parseJsonBounded(std::string_view text, int maxDepth = defaultJsonDepth);

// Compact text; strings that are not UTF-8 have their bad bytes replaced rather than failing the write.
std::string dumpCompact(const Json& value);

// The double whose shortest text is the float's, so that a stored 0.1F reads "0.1" in the file and
// still comes back as the same float.
double widenShortest(float value);

// True for text made only of white space, which the stores read as "no content".
bool isBlank(std::string_view text);

template <class T>
concept JsonScalar =
    std::same_as<T, bool> || std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
    std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string>;

// The value as T when it is stored as that type: integers in range, floating point only when written
// with a fraction or exponent (so an integer key never reads as a float).
template <JsonScalar T> std::optional<T> jsonAs(const Json& value) {
    if constexpr (std::same_as<T, bool>) {
        if (value.is_boolean()) return value.get<bool>();
    } else if constexpr (std::same_as<T, std::string>) {
        if (value.is_string()) return value.get<std::string>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (value.is_number_float()) return static_cast<T>(value.get<double>());
    } else {
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(v);
        } else if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max())
                return static_cast<T>(v);
        }
    }
    return std::nullopt;
}

// A member of a JSON object as T, or no value when it is absent or of another type.
template <JsonScalar T> std::optional<T> memberAs(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return jsonAs<T>(*it);
}

} // namespace kerb::platform
