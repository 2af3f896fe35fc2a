/*
 * Draws bytes from OpenSSL and throws on failure, so no caller goes on with a partly filled
 * buffer.
 */
#include "platform/secure_random.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <openssl/rand.h>
#include <stdexcept>

namespace kerb::platform {

void secureRandomFill(std::span<std::uint8_t> bytes) {
    // RAND_bytes takes its length as an int, so a longer span is filled in several chunks; an
    // empty span makes no call.
    constexpr std::size_t maxChunk = std::numeric_limits<int>::max();
    while (!bytes.empty()) {
        const std::size_t chunk = std::min(bytes.size(), maxChunk);
        if (RAND_bytes(bytes.data(), static_cast<int>(chunk)) != 1)
            throw std::runtime_error("secure random generator failed");
        bytes = bytes.subspan(chunk);
    }
}

std::array<std::uint8_t, 32> secureRandom32() {
    std::array<std::uint8_t, 32> bytes{};
    secureRandomFill(bytes);
    return bytes;
}

} // namespace kerb::platform
