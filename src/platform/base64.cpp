#include "platform/base64.hpp"

#include <array>
#include <cstddef>
#include <limits>
#include <openssl/evp.h>
#include <stdexcept>

namespace kerb::platform {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t notInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> makeSextets() {
    std::array<std::uint8_t, 256> table{};
    table.fill(notInAlphabet);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr std::array<std::uint8_t, 256> sextets = makeSextets();

std::uint8_t sextetOf(char c) {
    return sextets[static_cast<unsigned char>(c)];
}

// The number of "=" at the end, or no value when the text is not of the strict form.
std::optional<std::size_t> checkedPadding(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return 0;
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    const std::string_view body = text.substr(0, text.size() - padding);
    for (const char c : body)
        if (sextetOf(c) == notInAlphabet) return std::nullopt;
    // The last sextet before the padding carries bits beyond the final byte; they must be zero so that
    // each byte string has exactly one text.
    const std::uint8_t last = sextetOf(body.back());
    if (padding == 2 && (last & 0x0F) != 0) return std::nullopt;
    if (padding == 1 && (last & 0x03) != 0) return std::nullopt;
    return padding;
}

} // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4 * 3))
        throw std::length_error("base64Encode: input too large");
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    // EVP_EncodeBlock writes a terminating NUL after the text, so it gets one byte more than the text.
    text.resize(text.size() + 1);
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::string base64Encode(std::string_view bytes) {
    return base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    const auto padding = checkedPadding(text);
    if (!padding) return std::nullopt;
    if (text.empty()) return std::vector<std::uint8_t>{};
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0 || static_cast<std::size_t>(written) != bytes.size()) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    bytes.resize(bytes.size() - *padding);
    return bytes;
}

} // namespace kerb::platform
