/*
 * Gives the default hit test, the whole rectangle with its edges, and tints the colour channel by
 * channel, alpha included.
 */
#include "engine/ui/graphic.hpp"

namespace kerb::engine {

bool Graphic::hits(glm::vec2 local, const draw::Rect& rect) const {
    return local.x >= rect.x && local.x <= rect.x + rect.width && local.y >= rect.y &&
           local.y <= rect.y + rect.height;
}

Color Graphic::drawnColor() const {
    return {color.r * lookTint.r, color.g * lookTint.g, color.b * lookTint.b, color.a * lookTint.a};
}

} // namespace kerb::engine
