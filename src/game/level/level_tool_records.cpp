/*
 * Sets a guest colour together with its preview, which is looked up in a table by the colour's
 * integer value. The table's order must therefore match the enumeration's.
 */
#include "game/level/level_tool_records.hpp"

#include <array>
#include <stdexcept>
#include <string>

namespace Game::Gameplay::Scripts {

namespace {

// Scales channels from 0–255 to 0–1: web(255, 165, 0) gives about (1, 0.647, 0). Alpha is fixed at
// 1, so the clear entry for None cannot come from here.
constexpr kerb::engine::Color web(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0F, static_cast<float>(g) / 255.0F, static_cast<float>(b) / 255.0F,
            1.0F};
}

// In ObjectColor order.
constexpr std::array<kerb::engine::Color, kObjectColorCount> previews = {
    kerb::engine::Color{0, 0, 0, 0}, // None
    web(0, 0, 255),                  // Blue
    web(0, 255, 255),                // Cyan
    web(0, 128, 0),                  // Green
    web(255, 165, 0),                // Orange
    web(255, 192, 203),              // Pink
    web(255, 0, 0),                  // Red
    web(238, 130, 238),              // Violet
    web(255, 255, 0),                // Yellow
    web(128, 128, 128),              // Gray
    web(0, 0, 0),                    // Black
};

} // namespace

void GuestPreview::ChangeGuestPreviewColor(ObjectColor color) {
    // Comes before both assignments, so a bad value leaves colour and preview as they were and
    // never becomes an index into the table.
    if (!isMember(color))
        throw std::out_of_range("no preview colour for ObjectColor " +
                                std::to_string(static_cast<int>(color)));
    guestColor = color;
    colorPreview = previews[static_cast<std::size_t>(color)];
}

} // namespace Game::Gameplay::Scripts
