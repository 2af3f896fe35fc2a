/*
 * Chooses the drawn size by mode, then places that box by the pivot; a missing sprite gives zero
 * size.
 */
#include "engine/render/sprite_renderer.hpp"

namespace kerb::engine {

glm::vec2 SpriteRenderer::drawSize() const {
    if (!sprite) return glm::vec2(0.0F);
    return drawMode == SpriteDrawMode::Simple ? sprite->worldSize() : size;
}

Bounds SpriteRenderer::localBounds() const {
    return sprite ? pivotedRect(drawSize(), sprite->pivot) : Bounds{};
}

} // namespace kerb::engine
