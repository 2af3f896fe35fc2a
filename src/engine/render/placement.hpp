// Where an object lands on screen: its origin's pixel, how many pixels one of
// its local units spans along each axis, its turn, and whether its transform
// mirrors it. Pictures are drawn as rectangles of local units through it, so
// every kind of drawing turns, scales and flips the same way.
#pragma once

#include "engine/draw/geometry.hpp"
#include "engine/draw/renderer.hpp"
#include "engine/render/viewport.hpp"

#include <glm/glm.hpp>
#include <optional>

namespace kerb::engine {

class Transform;

// A rectangle in an object's local units, y up.
struct LocalRect {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    [[nodiscard]] float width() const { return right - left; }
    [[nodiscard]] float height() const { return top - bottom; }
};

// One textured rectangle to draw: part of a texture over part of an object.
struct Quad {
    LocalRect rect;
    std::optional<draw::PixelRect> source;
};

struct Placement {
    glm::vec2 origin{0.0F};
    glm::vec2 pixelsPerUnit{0.0F};
    float angle = 0; // degrees clockwise on screen
    bool mirrored = false;

    [[nodiscard]] static Placement of(const Transform& transform, const Viewport& viewport);

    // The screen pixel of a point in local units.
    [[nodiscard]] glm::vec2 toPixel(glm::vec2 local) const;
    // Whether any of the rectangle can fall on a screen of this size.
    [[nodiscard]] bool touches(const LocalRect& rect, draw::Size screen) const;
    // The rectangle's size in screen pixels.
    [[nodiscard]] glm::vec2 pixelSize(const LocalRect& rect) const {
        return {rect.width() * pixelsPerUnit.x, rect.height() * pixelsPerUnit.y};
    }

    // Draws the quad, mirrored about the object's origin as the flips (and the
    // transform) ask.
    void draw(draw::Renderer& renderer, const draw::Texture& texture, const Quad& quad, bool flipX,
              bool flipY, const draw::DrawOptions& look) const;
};

} // namespace kerb::engine
