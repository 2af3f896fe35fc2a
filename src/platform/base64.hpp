// Base64 text of bytes, in the standard alphabet with "=" padding and no line breaks. Decoding is strict,
// so a stored or downloaded text that was cut, altered or written by a lax encoder reads as no value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::platform {

std::string base64Encode(std::span<const std::uint8_t> bytes);
std::string base64Encode(std::string_view bytes);

// No value when the length is not a multiple of four, a character is outside the alphabet, padding is
// misplaced or longer than two, or the bits below the last whole byte are not zero.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

} // namespace kerb::platform
