// The colour the world parts hold: four floats from 0 to 1, red, green, blue
// and alpha, as the game writes and animates them. Drawing converts it to the
// 8-bit colour of the draw module only at the last moment.
#pragma once

#include "engine/draw/color.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kerb::engine {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    [[nodiscard]] constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Channels outside 0..1 are clamped; the result is what reaches the screen.
    [[nodiscard]] draw::Color toDraw() const {
        const auto channel = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F));
        };
        return {channel(r), channel(g), channel(b), channel(a)};
    }

    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace kerb::engine
