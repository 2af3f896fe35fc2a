#include "platform/json_io.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace kerb::platform {
namespace {

// Walks the text once, outside strings, counting open objects and arrays. Text that is not JSON may pass
// here; the parser refuses it afterwards.
bool nestsWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace

std::optional<Json> parseJsonBounded(std::string_view text, int maxDepth) {
    if (!nestsWithin(text, maxDepth)) return std::nullopt;
    try {
        Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

std::string dumpCompact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

double widenShortest(float value) {
    std::array<char, 64> text{};
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    double wide = value; // stays for NaN and infinity, which have no JSON form anyway
    std::from_chars(text.data(), end, wide);
    return wide;
}

bool isBlank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

} // namespace kerb::platform
