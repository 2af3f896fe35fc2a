// A colour as drawing takes it: 8-bit channels, not premultiplied, so that a
// tint or a text colour reads the way a designer writes it.
#pragma once

#include <cstdint>

namespace kerb::engine::draw {

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // From 0xRRGGBB, opaque.
    static constexpr Color rgb(std::uint32_t hex) {
        return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
                static_cast<std::uint8_t>(hex), 255};
    }
    [[nodiscard]] constexpr Color withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace kerb::engine::draw
