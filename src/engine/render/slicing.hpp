// How a stretched sprite is cut into textured rectangles: a nine-slice keeps
// its corners at the sprite's own scale and stretches the edges and middle; a
// tiled one repeats the whole picture from the bottom left, cutting the last
// row and column short.
#pragma once

#include "engine/draw/geometry.hpp"
#include "engine/render/placement.hpp"
#include "engine/render/sprite.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace kerb::engine {

// The nine parts of `rect`, each with its part of a texture of `texture`
// pixels holding the sprite's art. Borders wider than the rectangle shrink to fit.
[[nodiscard]] std::vector<Quad> nineSlice(draw::Size texture, const Sprite& sprite, const LocalRect& rect);

// Copies of a texture of `texture` pixels, each `tile` local units, over `rect`.
[[nodiscard]] std::vector<Quad> tiles(draw::Size texture, glm::vec2 tile, const LocalRect& rect);

} // namespace kerb::engine
