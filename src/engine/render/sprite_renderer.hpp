// A sprite drawn in the world at its object's transform: tinted and faded by
// its colour, optionally mirrored, and either drawn at the sprite's own size
// (simple) or stretched to a draw size, keeping a nine-slice's borders
// (sliced) or repeating the picture (tiled).
#pragma once

#include "engine/render/bounds.hpp"
#include "engine/render/color.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"

#include <glm/glm.hpp>
#include <optional>

namespace kerb::engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Drawable {
  public:
    // Draws nothing without a sprite.
    std::optional<Sprite> sprite;
    Color color;
    // Mirror the picture about the object's origin.
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // The drawn size in local units in the sliced and tiled modes.
    glm::vec2 size{1.0F};
    // Kept for code that sets it; sprites draw with their colour alone.
    MaterialSlot material;

    // The sprite's own extent in local units; empty without a sprite.
    [[nodiscard]] Bounds spriteBounds() const { return sprite ? sprite->bounds() : Bounds{}; }
    // What is drawn, in local units: the sprite's size, or `size` in the sliced and tiled modes.
    [[nodiscard]] glm::vec2 drawSize() const;
    // The drawn rectangle in local units, placed by the sprite's pivot (before flipping).
    [[nodiscard]] Bounds localBounds() const;
};

} // namespace kerb::engine
