// What a graphic draws with: the renderer, the art and text caches, and the
// place of the graphic's object on the screen. Graphics give rectangles and
// polygons in their object's own units; the painter carries them to pixels,
// turned, scaled and mirrored as the object is, in the graphic's colour times
// the opacity its groups leave it.
#pragma once

#include "engine/draw/renderer.hpp"
#include "engine/draw/text.hpp"
#include "engine/render/color.hpp"
#include "engine/render/placement.hpp"
#include "engine/render/viewport.hpp"
#include "engine/ui/canvas_tree.hpp"

#include <optional>
#include <span>
#include <string_view>

namespace kerb::engine {

namespace draw {
class ArtCache;
}

class UIPainter {
  public:
    UIPainter(draw::Renderer& renderer, draw::ArtCache& art, draw::TextCache& text);

    // Rasterise art at once instead of showing the nearest ready size (for
    // screenshots and tests).
    bool waitForArt = false;

    void setNode(const CanvasNode& node, const CanvasFit& fit);
    [[nodiscard]] const CanvasNode& node() const { return *node_; }
    [[nodiscard]] draw::Renderer& renderer() const { return renderer_; }

    // Screen pixels per unit of the object, as drawn.
    [[nodiscard]] float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The same for rasterising: the canvas's scale exactly, the object's own
    // scale in steps, so that a pop-in does not make a new picture each frame.
    [[nodiscard]] float rasterScale() const { return rasterScale_; }

    // Art of `id` rasterised at about `pixels`; nothing until one is ready.
    [[nodiscard]] draw::TexturePtr art(std::string_view id, glm::vec2 pixels);
    // A text at the raster scale, for drawing: a new one is rasterised off the
    // frame (see TextCache::request), or at once while waiting for art.
    [[nodiscard]] draw::TextImage text(std::string_view text, const draw::TextStyle& style);
    // A text made at once, for measuring.
    [[nodiscard]] draw::TextImage textNow(std::string_view text, const draw::TextStyle& style);

    // Draws `texture` (a solid fill when null) into a rectangle of the
    // object's units, y up; `source` is the part of the texture, in its pixels.
    void quad(const draw::Texture* texture, const draw::Rect& local,
              const std::optional<draw::PixelRect>& source, Color color);
    void quad(const draw::Texture* texture, const Quad& part, Color color);
    // A convex polygon in the object's units, with texture coordinates from 0
    // to 1 across the texture (v down).
    void polygon(const draw::Texture* texture, std::span<const glm::vec2> local,
                 std::span<const glm::vec2> uv, Color color);

  private:
    [[nodiscard]] const draw::Texture& white();

    draw::Renderer& renderer_;
    draw::ArtCache& art_;
    draw::TextCache& text_;
    const CanvasNode* node_ = nullptr;
    Placement placement_;
    float pixelsPerUnit_ = 1;
    float rasterScale_ = 1;
    draw::TexturePtr white_;
};

} // namespace kerb::engine
